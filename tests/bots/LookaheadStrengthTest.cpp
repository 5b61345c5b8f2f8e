#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "bots/BotGames.h"

namespace m3 {
namespace {

// Four games a level keep a test within the sanitizer suite: a lookahead game there takes about
// fifteen seconds. The gap shows surely only over more: over twenty, 16 wins against 7 on level
// 30 and 15 against 10 on level 9, where four games part the bots on level 30 alone.
constexpr std::array<uint64_t, 4> kSeeds = {1, 2, 3, 4};

struct StrengthCase {
  std::string name;
  int level = 0;
  bool strictly = false;  // more wins, not only as many
};

void PrintTo(const StrengthCase& c, std::ostream* out) {
  *out << c.name;
}

int Wins(int level, std::string_view bot) {
  int wins = 0;
  for (uint64_t seed : kSeeds) {
    std::string error;
    const test::BotGame game = test::PlayShippedLevel(level, bot, seed, seed, error);
    EXPECT_TRUE(error.empty()) << bot << ", seed " << seed << ": " << error;
    wins += game.won;
  }
  return wins;
}

class LookaheadStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(LookaheadStrength, WinsMoreOftenThanTheGreedyBotOverTheSameSeeds) {
  const int lookahead = Wins(GetParam().level, "lookahead");
  const int greedy = Wins(GetParam().level, "greedy");
  if (GetParam().strictly) {
    EXPECT_GT(lookahead, greedy);
  } else {
    EXPECT_GE(lookahead, greedy);
  }
}

// The shipped levels of those goals where the greedy bot loses most: 30 asks for blocks (and has
// a boss), 9 for ingredients.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LookaheadStrength,
                         ::testing::Values(StrengthCase{"Blocks30", 30, true},
                                           StrengthCase{"Ingredients9", 9, false}),
                         [](const ::testing::TestParamInfo<StrengthCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace m3
