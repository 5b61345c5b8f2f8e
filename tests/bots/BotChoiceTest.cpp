#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bots/Bot.h"
#include "bots/ScriptedLevel.h"
#include "bots/SwapLines.h"
#include "scenario/SwapCandidates.h"

namespace m3 {
namespace {

// Levels of ten moves whose first star any line reaches.
constexpr std::string_view kScoreLevel = "MODE 0\nLIMIT 0/10\n";
// Colour 0 twenty times and colour 1 twice.
constexpr std::string_view kCollectLevel =
    "MODE 1\nLIMIT 0/10\nCOLLECT COUNT 20/2\nCOLLECT ITEMS 1/2\n";
// A boss with 8 health.
constexpr std::string_view kBossLevel = "MODE 0\nLIMIT 0/10\nBOSS NUMBER 1\n";
constexpr std::string_view kBlocksLevel = "MODE 3\nLIMIT 0/10\n";
constexpr std::string_view kIngredientLevel =
    "MODE 2\nLIMIT 0/10\nCOLLECT COUNT 2\nCOLLECT ITEMS 1\n";

// Only 2,5 right lines up.
constexpr std::string_view kOneMove =
    "0 1 2 3 0 1/2 3 0 1 2 3/0 1 2 3 0 1/2 3 0 1 2 3/0 1 2 3 0 1/4 4 0 4 2 3";
// 2,0 right lines up colour 0 at the top, 2,5 right colour 1 at the bottom.
constexpr std::string_view kTwoColours =
    "0 0 5 0 4 5/2 3 4 1 2 3/4 5 2 3 4 5/2 3 4 5 2 3/4 5 2 3 4 5/1 1 4 1 2 3";
// 2,4 down lines up five at the bottom (a colour bomb); 0,4 right three in column 1, across the
// horizontal striped piece at 1,3; a few threes at the bottom besides.
constexpr std::string_view kStripeOrBomb =
    "0 1 2 3 0 1/2 3 0 1 2 3/0 5 2 3 0 1/2 5h 0 1 2 3/5 1 4 3 0 1/4 4 0 4 4 3";
constexpr std::string_view kThreeOrBomb =
    "0 1 2 3 0 1/2 3 0 1 2 3/0 5 2 3 0 1/2 5 0 1 2 3/5 1 4 3 0 1/4 4 0 4 4 3";
// 2,4 down lines up five along the bottom, one of them under the ingredient at 4,2; 4,4 right
// three in column 4 under it, which bring it to the bottom.
constexpr std::string_view kIngredientDrop =
    "0 1 2 3 0 1/2 3 0 1 2 3/0 1 2 3 I 1/2 3 0 1 4 3/0 1 4 3 0 4/4 4 0 4 4 3";

constexpr std::string_view kBlocksRow3 =
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "20 20 20 20 20 20\n10 10 10 10 10 10\n10 10 10 10 10 10\n";
// The level's last block lies under 1,3.
constexpr std::string_view kLastBlockAt13 =
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 20 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n";

struct ChoiceCase {
  std::string name;
  std::string_view goal;
  std::string_view grid;
  std::string_view layout;
  std::string_view bot;
  SwapOrder expected;
  int number = 1;  // the level's; a boss comes on a multiple of three
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

// The two cells a swap exchanges, in board order: a swap and its mirror are one move.
std::pair<std::pair<int, int>, std::pair<int, int>> Cells(const SwapOrder& order) {
  const std::pair<int, int> from{order.col, order.row};
  const std::pair<int, int> to = Destination(order);
  return std::minmax(from, to, [](const auto& a, const auto& b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
}

class BotChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BotChoice, ChoosesTheMoveItsDefinitionSays) {
  const ChoiceCase& c = GetParam();
  test::ScriptedLevel level(c.goal, c.grid, c.layout, c.number);
  const std::unique_ptr<Bot> bot = MakeBot(c.bot, 7);
  ASSERT_TRUE(bot);
  const std::vector<SwapOrder> orders = bot->Choose(level.scenario());
  // The search bot leaves the choice to the game's own search, which the player then plays.
  if (c.bot == "search") {
    EXPECT_TRUE(orders.empty());
    std::string error;
    const std::optional<SwapOutcome> played = level.scenario().SearchedMove(false, error);
    ASSERT_TRUE(played) << error;
    EXPECT_TRUE(played->accepted);
    EXPECT_EQ(Cells(played->order), Cells(c.expected));
    return;
  }
  EXPECT_EQ(orders.size(), LineMakingSwaps(level.scenario().level()).size())
      << "every swap that lines up, each once";
  ASSERT_FALSE(orders.empty());
  EXPECT_EQ(Cells(orders.front()), Cells(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedBoards, BotChoice,
    ::testing::Values(
        // One move: every bot finds it.
        ChoiceCase{
            "OneMoveSearch", kScoreLevel, test::kPlainGrid, kOneMove, "search", {2, 5, "right"}},
        ChoiceCase{
            "OneMoveRandom", kScoreLevel, test::kPlainGrid, kOneMove, "random", {2, 5, "right"}},
        ChoiceCase{
            "OneMoveGreedy", kScoreLevel, test::kPlainGrid, kOneMove, "greedy", {2, 5, "right"}},
        ChoiceCase{"OneMoveGoal", kScoreLevel, test::kPlainGrid, kOneMove, "goal", {2, 5, "right"}},
        ChoiceCase{"OneMoveLookahead",
                   kScoreLevel,
                   test::kPlainGrid,
                   kOneMove,
                   "lookahead",
                   {2, 5, "right"}},
        // Score: the colour bomb's five beat three across a striped piece.
        ChoiceCase{
            "ScoreGreedy", kScoreLevel, test::kPlainGrid, kThreeOrBomb, "greedy", {2, 4, "down"}},
        ChoiceCase{
            "ScoreGoal", kScoreLevel, test::kPlainGrid, kThreeOrBomb, "goal", {2, 4, "down"}},
        // Collect: the greedy bot takes either colour still needed, the lower the better; the
        // goal bot the colour of which far more are still needed.
        ChoiceCase{"CollectGreedy",
                   kCollectLevel,
                   test::kPlainGrid,
                   kTwoColours,
                   "greedy",
                   {2, 5, "right"}},
        ChoiceCase{
            "CollectGoal", kCollectLevel, test::kPlainGrid, kTwoColours, "goal", {2, 0, "right"}},
        // Blocks: the greedy bot counts the blocks under its lines, the goal bot also the row of
        // them the striped piece sets off.
        ChoiceCase{
            "BlocksGreedy", kBlocksLevel, kBlocksRow3, kStripeOrBomb, "greedy", {2, 4, "down"}},
        ChoiceCase{"BlocksGoal", kBlocksLevel, kBlocksRow3, kStripeOrBomb, "goal", {0, 4, "right"}},
        // Ingredient: the goal bot brings it to the bottom, the greedy bot makes the bomb.
        ChoiceCase{"IngredientGreedy",
                   kIngredientLevel,
                   test::kPlainGrid,
                   kIngredientDrop,
                   "greedy",
                   {2, 4, "down"}},
        ChoiceCase{"IngredientGoal",
                   kIngredientLevel,
                   test::kPlainGrid,
                   kIngredientDrop,
                   "goal",
                   {4, 4, "right"}},
        // Boss: the greedy bot makes the colour bomb, the goal bot sets off the striped piece,
        // whose eight pieces take the boss's last health.
        ChoiceCase{
            "BossGreedy", kBossLevel, test::kPlainGrid, kStripeOrBomb, "greedy", {2, 4, "down"}, 3},
        ChoiceCase{
            "BossGoal", kBossLevel, test::kPlainGrid, kStripeOrBomb, "goal", {0, 4, "right"}, 3},
        // The last block: the goal bot rates the colour bomb higher, the lookahead sees the three
        // over the block win the level.
        ChoiceCase{
            "LastBlockGoal", kBlocksLevel, kLastBlockAt13, kThreeOrBomb, "goal", {2, 4, "down"}},
        ChoiceCase{"LastBlockLookahead",
                   kBlocksLevel,
                   kLastBlockAt13,
                   kThreeOrBomb,
                   "lookahead",
                   {0, 4, "right"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace m3
