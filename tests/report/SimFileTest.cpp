/*
 * Checks how simulator results are read and how bad ones are refused. ReadSimJson takes the text
 * of one sim, fills a SimResults and explains a refusal in an error string; ReadSimFolder puts the
 * file's path before such a message and adds the figures of timing.json. Many malformed texts are
 * kOneLevel with one piece replaced, so the expected character positions depend on its exact
 * spacing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Device.h"
#include "report/ReportFixtures.h"
#include "report/SimFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// One level, in the exact layout the simulator writes.
constexpr std::string_view kOneLevel =
    R"({"bot":"goal","seed":1,"runsPerLevel":1000,"boosts":false,
 "levels":[
  {"level":1,"limit":"moves","runs":1000,"wins":990,"winRate":0.9900,"winRateLow":0.9817,"winRateHigh":0.9946,
   "stars":{"0":10,"1":100,"2":300,"3":590},
   "leftOnWin":{"mean":5.21,"p10":1.00,"p50":5.00,"p90":9.00},
   "score":{"p10":1200.00,"p25":1500.00,"p50":1800.00,"p75":2100.00,"p90":2500.00},
   "reshuffles":{"mean":0.12,"max":3},
   "cascadeDepth":{"mean":1.43,"max":7},
   "moves":{"mean":17.80}}
 ]})";

// Gives a copy of kOneLevel with the first occurrence of `from` swapped for `to`. A `from` that
// isn't there is recorded with its text before std::string::replace throws out_of_range on npos.
std::string Replaced(std::string_view from, std::string_view to) {
  std::string text(kOneLevel);
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(SimFileTest, ReadsEveryFigureOfALevel) {
  SimResults sim;
  std::string error;
  ASSERT_TRUE(ReadSimJson(kOneLevel, sim, error)) << error;
  EXPECT_EQ(sim.bot, "goal");
  EXPECT_EQ(sim.seed, 1);
  EXPECT_EQ(sim.runsPerLevel, 1000);
  EXPECT_FALSE(sim.boosts);
  ASSERT_EQ(sim.levels.size(), 1u);
  const SimLevel& level = sim.levels[0];
  EXPECT_EQ(level.level, 1);
  EXPECT_EQ(level.limit, "moves");
  EXPECT_EQ(level.runs, 1000);
  EXPECT_EQ(level.wins, 990);
  EXPECT_DOUBLE_EQ(level.winRate, 0.99);
  EXPECT_DOUBLE_EQ(level.winRateLow, 0.9817);
  EXPECT_DOUBLE_EQ(level.winRateHigh, 0.9946);
  // The index is the number of stars. The 10 runs with none are the 1000 runs less the 990 wins,
  // and 100 + 300 + 590 gives those 990 wins back.
  EXPECT_EQ(level.stars, (std::array<int64_t, 4>{10, 100, 300, 590}));
  EXPECT_DOUBLE_EQ(level.leftOnWin.mean, 5.21);
  EXPECT_DOUBLE_EQ(level.leftOnWin.p90, 9);
  EXPECT_DOUBLE_EQ(level.score.p25, 1500);
  EXPECT_DOUBLE_EQ(level.score.p75, 2100);
  EXPECT_DOUBLE_EQ(level.reshufflesMean, 0.12);
  EXPECT_EQ(level.reshufflesMax, 3);
  EXPECT_DOUBLE_EQ(level.cascadeDepthMean, 1.43);
  EXPECT_EQ(level.cascadeDepthMax, 7);
  EXPECT_DOUBLE_EQ(level.movesMean, 17.8);
  EXPECT_FALSE(level.timing);
}

// A missing key is named with the object it belongs to, such as "level 1 stars", but without a
// position. Other faults give a position counted from 1: a bad value points at its first
// character, so wins is at 120, while figures that contradict each other point at the opening
// brace of their level, at 74.
TEST(SimFileTest, NamesAMissingKeyOrWhereAValueIsWrong) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Both changed star counts miss the total of 1000: 591 makes it 1001, and the largest int64_t
  // would overflow a plain sum, yet must give the same message. The text with a second, nearly
  // empty level ends at character 495, so the missing bracket is reported at 496, ahead of the
  // keys that level lacks.
  const Case cases[] = {
      {Replaced(R"("bot":"goal",)", ""), "the sim has no \"bot\""},
      {Replaced(R"("levels":[)", R"("levels":{)"), "expected '\"' at character 74"},
      {Replaced(R"("stars":{"0":10,)", R"("stars":{)"), "level 1 stars has no \"0\""},
      {Replaced(R"("score":{"p10":1200.00,)", R"("score":{)"), "level 1 score has no \"p10\""},
      {Replaced(R"("moves":{"mean":17.80})", R"("moves":{})"), "level 1 moves has no \"mean\""},
      {Replaced(R"("winRateHigh":0.9946,)", ""), "level 1 has no \"winRateHigh\""},
      {Replaced(R"("wins":990)", R"("wins":"990")"),
       "\"wins\" is not a whole number at character 120"},
      {Replaced(R"("wins":990)", R"("wins":990.5)"),
       "\"wins\" is not a whole number at character 120"},
      {Replaced(R"("wins":990)", R"("wins":-1)"), "\"wins\" is negative at character 120"},
      {Replaced(R"("boosts":false)", R"("boosts":0)"),
       "\"boosts\" is not true or false at character 53"},
      {Replaced(R"("limit":"moves")", R"("limit":"turns")"),
       "\"limit\" is neither \"moves\" nor \"seconds\" at character 93"},
      {Replaced(R"("level":1,)", R"("level":1,"level":1,)"), ""},  // a key twice: the first holds
      {Replaced(R"("wins":990)", R"("wins":1001)"),
       "level 1 has more wins than runs at character 74"},
      {Replaced(R"("3":590)", R"("3":591)"),
       "level 1's stars do not add up to its 1000 runs at character 74"},
      {Replaced(R"("3":590)", R"("3":9223372036854775807)"),
       "level 1's stars do not add up to its 1000 runs at character 74"},
      {Replaced(R"("winRateLow":0.9817)", R"("winRateLow":0.9917)"),
       "level 1's win rate lies outside its interval or outside 0 to 1 at character 74"},
      {Replaced(R"(
 ]})",
                R"(,
  {"level":1})"),
       "expected ']' at character 496"},
      {"[]", "expected an object at character 1"},
  };
  for (const Case& c : cases) {
    // Both start fresh for each case, so an accepted text has to leave the error empty by itself.
    SimResults sim;
    std::string error;
    EXPECT_EQ(ReadSimJson(c.text, sim, error), c.error.empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(SimFileTest, ALevelTwiceOrNoneIsMalformed) {
  // The closing quote in the search skips the "levels" key. Both cuts at the last newline drop the
  // closing brackets, which are put back once after the second copy.
  const std::string level = std::string(kOneLevel).substr(kOneLevel.find("{\"level\""));
  const std::string twice = std::string(kOneLevel.substr(0, kOneLevel.rfind('\n'))) + ",\n  " +
                            level.substr(0, level.rfind('\n')) + "\n ]}";
  SimResults sim;
  std::string error;
  EXPECT_FALSE(ReadSimJson(twice, sim, error));
  EXPECT_THAT(error, StartsWith("level 1 comes twice at character "));

  error.clear();
  EXPECT_FALSE(ReadSimJson(R"({"bot":"goal","seed":1,"runsPerLevel":1,"boosts":true,"levels":[]})",
                           sim, error));
  EXPECT_EQ(error, "\"levels\" is empty at character 64");
}

TEST(SimFileTest, AFolderGivesItsTimingToTheLevelsItNames) {
  SimResults sim;
  std::string error;
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "goal", sim, error)) << error;
  EXPECT_EQ(sim.bot, "goal");
  ASSERT_EQ(sim.levels.size(), 6u);
  EXPECT_EQ(sim.levels[3].limit, "seconds");
  EXPECT_EQ(sim.threads, 4);
  EXPECT_DOUBLE_EQ(*sim.wallSeconds, 3.2);
  ASSERT_TRUE(sim.levels[0].timing);
  EXPECT_DOUBLE_EQ(sim.levels[0].timing->cpuMsPerGame, 43);
  EXPECT_DOUBLE_EQ(sim.levels[5].timing->cpuMsPerMove, 2.7);

  // This reads into the SimResults that still holds the 4 threads and the level timing of the
  // folder before, and neither may survive.
  ASSERT_TRUE(ReadSimFolder(test::kReportFixtures / "random", sim, error)) << error;
  EXPECT_FALSE(sim.threads);
  EXPECT_FALSE(sim.levels[0].timing);
}

TEST(SimFileTest, AFolderWithoutASimOrWithAMalformedTimingIsNamed) {
  test::TempFolder folder;
  SimResults sim;
  std::string error;
  EXPECT_FALSE(ReadSimFolder(folder.path(), sim, error));
  EXPECT_EQ(error, (folder.path() / "sim.json").string() + ": cannot be read");

  std::ofstream(folder.path() / "sim.json") << kOneLevel;
  std::ofstream(folder.path() / "timing.json") << R"({"threads":2,"levels":[]})";
  // A well-formed sim.json is not enough: a malformed timing.json fails the whole read.
  EXPECT_FALSE(ReadSimFolder(folder.path(), sim, error));
  EXPECT_EQ(error,
            (folder.path() / "timing.json").string() + ": the timing has no \"wallSeconds\"");

  // Opening the file again truncates it. Now the top-level keys are there and the gap is inside a
  // level.
  std::ofstream(folder.path() / "timing.json")
      << R"({"threads":2,"wallSeconds":1.5,"levels":[{"level":1,"cpuMsPerGame":9}]})";
  EXPECT_FALSE(ReadSimFolder(folder.path(), sim, error));
  EXPECT_EQ(error, (folder.path() / "timing.json").string() + ": level 1 has no \"cpuMsPerMove\"");
}

}  // namespace
}  // namespace m3
