/*
 * Covers the file that gives levels a band of acceptable win rates for a bot, and the check of
 * measured rates against it. Parsing yields bands and problems side by side, each with its line
 * number, so the tests look at both. One test reads the shipped curve and matches it to the
 * shipped level files. The last feeds made-up summaries to the comparison and checks its messages
 * word for word.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelFileProblemPrint.h"
#include "bots/Bot.h"
#include "sim/LevelCurve.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

// The order counts: the message about an unknown bot lists the names as they stand here.
constexpr std::array<std::string_view, 2> kBots = {"greedy", "goal"};

TEST(LevelCurve, ReadsBandsAndLeavesOutCommentsAndBlankLines) {
  const LevelCurve curve = ParseLevelCurve(
      "# level bot low high\n\n1 greedy 0.9 1  # nearly always\n  2\tgoal 0.35 0.80\n", kBots);
  EXPECT_TRUE(curve.problems.empty());
  EXPECT_EQ(curve.bands,
            (std::vector<CurveBand>{{1, "greedy", 0.9, 1.0, 3}, {2, "goal", 0.35, 0.80, 4}}));
}

struct ProblemCase {
  const char* text;
  LevelFileProblem problem;
};

class CurveProblems : public ::testing::TestWithParam<ProblemCase> {};

// Exactly one problem is expected, so a bad line must not set off a second complaint.
TEST_P(CurveProblems, AreGivenWithTheirLine) {
  const LevelCurve curve = ParseLevelCurve(GetParam().text, kBots);
  ASSERT_EQ(curve.problems.size(), 1u);
  EXPECT_EQ(curve.problems.front(), GetParam().problem);
}

// The last case shows that a level has one band whichever bot it names: the second line for level
// 1 is refused although its bot differs.
INSTANTIATE_TEST_SUITE_P(
    Lines, CurveProblems,
    ::testing::Values(
        ProblemCase{"1 greedy 0.5\n", {1, "a band is LEVEL BOT LOW HIGH, not 3 words"}},
        ProblemCase{"# fine\n1 greedy 0.5 0.6 0.7\n",
                    {2, "a band is LEVEL BOT LOW HIGH, not 5 words"}},
        ProblemCase{"0 greedy 0.5 0.6\n", {1, "the level is a whole number from 1, not '0'"}},
        ProblemCase{"x greedy 0.5 0.6\n", {1, "the level is a whole number from 1, not 'x'"}},
        ProblemCase{"1 clever 0.5 0.6\n",
                    {1, "no bot is called 'clever'; the bots are greedy, goal"}},
        ProblemCase{"1 greedy 50% 0.6\n", {1, "a win rate is a number from 0 to 1, not '50%'"}},
        ProblemCase{"1 greedy 0.5 1.5\n", {1, "a win rate is a number from 0 to 1, not '1.5'"}},
        ProblemCase{"1 greedy 0.8 0.6\n", {1, "the band's low end 0.8 is above its high end 0.6"}},
        ProblemCase{"1 greedy 0.5 0.6\n\n1 goal 0.1 0.2\n",
                    {3, "level 1 has a band on line 1 already"}}));

TEST(LevelCurve, AMissingFileIsAProblemOfTheWholeFile) {
  const LevelCurve curve = ReadLevelCurve("/nonexistent/LevelCurve.txt", kBots);
  ASSERT_EQ(curve.problems.size(), 1u);
  EXPECT_EQ(curve.problems.front(), (LevelFileProblem{0, "cannot be read"}));
}

// The shipped curve is well formed and gives every shipped level one band.
TEST(LevelCurve, ShippedCurveBandsEveryShippedLevel) {
  const fs::path assets = fs::path(__FILE__).parent_path() / "../../assets";
  const LevelCurve curve = ReadLevelCurve(assets / "LevelCurve.txt", BotNames());
  EXPECT_TRUE(curve.problems.empty()) << ::testing::PrintToString(curve.problems);
  std::vector<int> levels;
  for (const CurveBand& band : curve.bands)
    levels.push_back(band.level);
  std::sort(levels.begin(), levels.end());
  std::vector<int> shipped;
  // Counts up from 1 and stops at the first number without a file, so levels after a gap would not
  // be seen.
  for (int level = 1; fs::exists(assets / "Levels" / (std::to_string(level) + ".txt")); ++level)
    shipped.push_back(level);
  // Comparing the sorted lists catches a level without a band, a band without a level and a level
  // listed twice.
  EXPECT_EQ(levels, shipped);
}

// A summary of 40 games whose win rate is the middle of the interval: 0.70 and 0.89 give 0.795.
LevelSummary Rates(int level, double low, double high) {
  LevelSummary summary;
  summary.level = level;
  summary.runs = 40;
  summary.winRate = (low + high) / 2;
  summary.winRateLow = low;
  summary.winRateHigh = high;
  return summary;
}

// A level fails only when its whole interval lies outside the band: touching or overlapping it
// is within what a short run can tell.
TEST(CurveMisses, AreTheLevelsWhoseIntervalLiesWhollyOutsideTheirBand) {
  // Level 1 tops out at 0.89, under its 0.90, and level 4 starts at 0.61, over its 0.60, so both
  // are reported. Levels 2 and 3 touch an edge and level 5 lies inside. Level 6 has a band for the
  // other bot and level 7 has none, so neither is judged.
  const LevelCurve curve = ParseLevelCurve(
      "1 greedy 0.90 1.00\n2 greedy 0.40 0.60\n3 greedy 0.40 0.60\n4 greedy 0.40 0.60\n"
      "5 greedy 0.40 0.60\n6 goal 0.90 1.00\n",
      kBots);
  ASSERT_TRUE(curve.problems.empty());
  const std::vector<std::string> misses = CurveMisses(
      curve, "greedy",
      {Rates(1, 0.70, 0.89), Rates(2, 0.30, 0.40), Rates(3, 0.60, 0.75), Rates(4, 0.61, 0.80),
       Rates(5, 0.45, 0.55), Rates(6, 0.10, 0.20), Rates(7, 0.00, 0.05)});
  EXPECT_EQ(misses, (std::vector<std::string>{
                        "level 1: greedy won 0.7950 (95 % interval 0.7000 to 0.8900) of 40 games, "
                        "below its band 0.90 to 1.00",
                        "level 4: greedy won 0.7050 (95 % interval 0.6100 to 0.8000) of 40 games, "
                        "above its band 0.40 to 0.60"}));
}

}  // namespace
}  // namespace m3
