#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bots/BotGames.h"

namespace m3 {
namespace {

// Level 30 asks for blocks (and has a boss), level 9 for ingredients: the shipped levels of those
// goals where the greedy bot loses most. Four games each keep the test within the sanitizer
// suite; the gap shows far more surely over twenty (level 30: 16 wins against 7, level 9: 15
// against 10), too many for it.
constexpr std::array<int, 2> kLevels = {30, 9};
constexpr std::array<uint64_t, 4> kSeeds = {1, 2, 3, 4};

int Wins(int level, std::string_view bot) {
  int wins = 0;
  for (uint64_t seed : kSeeds) {
    std::string error;
    const test::BotGame game = test::PlayShippedLevel(level, bot, seed, seed, error);
    EXPECT_TRUE(error.empty()) << bot << ", level " << level << ", seed " << seed << ": " << error;
    wins += game.won;
  }
  return wins;
}

TEST(LookaheadBot, WinsMoreThanTheGreedyBotOnBlocksAndIngredientsOverTheSameSeeds) {
  int lookaheadWins = 0;
  int greedyWins = 0;
  for (int level : kLevels) {
    const int lookahead = Wins(level, "lookahead");
    const int greedy = Wins(level, "greedy");
    EXPECT_GE(lookahead, greedy) << "level " << level;
    lookaheadWins += lookahead;
    greedyWins += greedy;
  }
  EXPECT_GT(lookaheadWins, greedyWins);
}

}  // namespace
}  // namespace m3
