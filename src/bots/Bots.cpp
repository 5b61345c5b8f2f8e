/*
 * Ties the bots' names to their classes; the name list and the comparisons in MakeBot are
 * separate, so a new bot has to be added to both.
 */
#include <array>

#include "bots/Bot.h"
#include "bots/GoalBot.h"
#include "bots/GreedyBot.h"
#include "bots/SearchBot.h"

namespace m3 {

namespace {

constexpr std::array<std::string_view, 3> kNames = {"search", "greedy", "goal"};

}  // namespace

std::span<const std::string_view> BotNames() {
  return kNames;
}

std::unique_ptr<Bot> MakeBot(std::string_view name, uint64_t) {
  if (name == "search") return std::make_unique<SearchBot>();
  if (name == "greedy") return std::make_unique<GreedyBot>();
  if (name == "goal") return std::make_unique<GoalBot>();
  return nullptr;
}

}  // namespace m3
