#include "bots/RandomBot.h"

#include <utility>

#include "scenario/Scenario.h"
#include "scenario/SwapCandidates.h"

namespace m3 {

std::vector<SwapOrder> RandomBot::Choose(Scenario& scenario) {
  std::vector<SwapOrder> orders = LineMakingSwaps(scenario.level());
  // Fisher-Yates: the first is uniform among all, and each refused one gives way to a uniform
  // choice among the rest.
  for (size_t i = 0; i + 1 < orders.size(); ++i) {
    const int pick = random_.Range(static_cast<int>(i), static_cast<int>(orders.size()));
    std::swap(orders[i], orders[static_cast<size_t>(pick)]);
  }
  return orders;
}

}  // namespace m3
