/*
 * Tests what the bots owe the game: swaps drawn evenly, the same choices from the same seed, and
 * no draw from the game's own random source. The choice tests ask a bot again and again about a
 * scripted board with exactly four swaps and never play one, so the board stays the same between
 * draws. The last test plays whole games of a shipped level instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bots/Bot.h"
#include "bots/BotGames.h"
#include "bots/ScriptedLevel.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {
namespace {

constexpr std::string_view kScoreLevel = "MODE 0\nLIMIT 0/10\n";
// Four swaps line up: 0,4 right, 2,4 down, 1,5 right and 2,5 right.
constexpr std::string_view kFourMoves =
    "0 1 2 3 0 1/2 3 0 1 2 3/0 5 2 3 0 1/2 5 0 1 2 3/5 1 4 3 0 1/4 4 0 4 4 3";

using Move = std::tuple<int, int, std::string>;

// Reduces a choice to its first swap, as a tuple that can be compared and used as a map key. A bot
// that offers nothing gives 0, 0 and an empty direction.
Move First(Bot& bot, Scenario& scenario) {
  const std::vector<SwapOrder> orders = bot.Choose(scenario);
  if (orders.empty()) return {};
  return {orders.front().col, orders.front().row, orders.front().direction};
}

TEST(RandomBot, ChoosesEachSwapAboutEquallyOften) {
  test::ScriptedLevel level(kScoreLevel, test::kPlainGrid, kFourMoves);
  const std::unique_ptr<Bot> bot = MakeBot("random", 3);
  constexpr int kDraws = 400;
  std::map<Move, int> counts;
  for (int draw = 0; draw < kDraws; ++draw) {
    // This choice only has its size checked. The next line asks the bot again and counts that
    // answer, so each round uses up two choices.
    ASSERT_EQ(bot->Choose(level.scenario()).size(), 4u) << "each swap once, in some order";
    ++counts[First(*bot, level.scenario())];
  }
  ASSERT_EQ(counts.size(), 4u);
  // 100 expected of each, with a standard deviation of about 9.
  for (const auto& [move, count] : counts)
    EXPECT_TRUE(count > 65 && count < 135) << std::get<0>(move) << "," << std::get<1>(move) << " "
                                           << std::get<2>(move) << ": " << count;
}

TEST(RandomBot, TheSameSeedChoosesTheSameSwaps) {
  test::ScriptedLevel level(kScoreLevel, test::kPlainGrid, kFourMoves);
  const std::unique_ptr<Bot> first = MakeBot("random", 5);
  const std::unique_ptr<Bot> again = MakeBot("random", 5);
  // With four swaps and 20 draws, two unrelated even sequences would agree about once in 4^20, or
  // 10^12, so equal lists would mean that the seed is ignored.
  const std::unique_ptr<Bot> other = MakeBot("random", 6);
  std::vector<Move> firstMoves, againMoves, otherMoves;
  for (int draw = 0; draw < 20; ++draw) {
    firstMoves.push_back(First(*first, level.scenario()));
    againMoves.push_back(First(*again, level.scenario()));
    otherMoves.push_back(First(*other, level.scenario()));
  }
  EXPECT_EQ(firstMoves, againMoves);
  EXPECT_NE(firstMoves, otherMoves);
}

class EveryBot : public ::testing::TestWithParam<std::string_view> {};

// What falls next is the game's: a bot that drew from the game's random source would change it.
TEST_P(EveryBot, LeavesTheGamesRandomSourceAlone) {
  test::ScriptedLevel chosenOn(kScoreLevel, test::kPlainGrid, kFourMoves);
  test::ScriptedLevel untouched(kScoreLevel, test::kPlainGrid, kFourMoves);
  const std::unique_ptr<Bot> bot = MakeBot(GetParam(), 9);
  ASSERT_TRUE(bot);
  for (int choice = 0; choice < 3; ++choice)
    bot->Choose(chosenOn.scenario());
  // Both scripted levels start their scenario from the same seed, so the two sources stand at the
  // same point unless choosing moved one of them. Comparing eight draws in a row shows a shift
  // that a single equal value could hide.
  Random& random = chosenOn.scenario().level().world().random();
  Random& twin = untouched.scenario().level().world().random();
  for (int draw = 0; draw < 8; ++draw)
    EXPECT_EQ(random.Range(0, 1 << 30), twin.Range(0, 1 << 30)) << "draw " << draw;
}

INSTANTIATE_TEST_SUITE_P(Bots, EveryBot, ::testing::ValuesIn(BotNames()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           // The bot's name becomes part of the test's name, where googletest
                           // accepts only letters, digits and underscores.
                           return std::string(info.param);
                         });

// Level 2 collects colours in 22 moves.
constexpr int kShortLevel = 2;

TEST_P(EveryBot, TheSameSeedsPlayTheSameGame) {
  std::string error;
  // A failed game returns a default result, and two of those would compare equal. The error is
  // therefore checked after each game, before the results are compared.
  const test::BotGame first = test::PlayShippedLevel(kShortLevel, GetParam(), 4, 4, error);
  ASSERT_TRUE(error.empty()) << error;
  const test::BotGame again = test::PlayShippedLevel(kShortLevel, GetParam(), 4, 4, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(first.won, again.won);
  EXPECT_EQ(first.moves, again.moves);
  EXPECT_EQ(first.score, again.score);
}

}  // namespace
}  // namespace m3
