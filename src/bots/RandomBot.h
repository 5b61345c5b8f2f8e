#pragma once

#include <cstdint>
#include <vector>

#include "bots/Bot.h"
#include "platform/Random.h"
#include "scenario/SwapOrder.h"

namespace m3 {

// The swaps that line up three or set off a colour bomb in a uniformly random order, drawn from a
// generator of its own: the game's random source, and so what falls, stays the game's.
class RandomBot : public Bot {
 public:
  explicit RandomBot(uint64_t seed) : random_(seed) {}
  std::vector<SwapOrder> Choose(Scenario& scenario) override;

 private:
  Random random_;
};

}  // namespace m3
