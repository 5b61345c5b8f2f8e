#include <array>

#include "bots/Bot.h"
#include "bots/GoalBot.h"
#include "bots/GreedyBot.h"
#include "bots/LookaheadBot.h"
#include "bots/RandomBot.h"
#include "bots/SearchBot.h"

namespace m3 {

namespace {

constexpr std::array<std::string_view, 5> kNames = {"search", "random", "greedy", "goal",
                                                    "lookahead"};

}  // namespace

std::span<const std::string_view> BotNames() {
  return kNames;
}

std::unique_ptr<Bot> MakeBot(std::string_view name, uint64_t seed) {
  if (name == "search") return std::make_unique<SearchBot>();
  if (name == "random") return std::make_unique<RandomBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyBot>();
  if (name == "goal") return std::make_unique<GoalBot>();
  if (name == "lookahead") return std::make_unique<LookaheadBot>(seed);
  return nullptr;
}

}  // namespace m3
