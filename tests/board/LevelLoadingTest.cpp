/*
 * Writes small level files into a temporary assets folder, has a LevelManager load them through
 * Resources, and checks both the fields it is left with and the lines it logged. Refusals are
 * checked from two sides: the log must name the resource and the fault, and a field such as
 * maxCols must keep the value it had before. Each test gets its own folder, store and world, so
 * files, settings and log lines do not carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "board/LevelRanges.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;

std::string ScoreLevel(const std::string& size) {
  return "MODE 0\nSIZE " + size + "\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n";
}

struct LevelLoadingTest : ::testing::Test {
  std::filesystem::path WriteLevel(int number, const std::string& text) {
    std::filesystem::create_directories(assets.path() / "Levels");
    const auto path = assets.path() / "Levels" / (std::to_string(number) + ".txt");
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // test loads it. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The log lines that name the resource.
  std::vector<std::string> LinesOf(const std::string& resource) const {
    std::vector<std::string> lines;
    // The colon ends the name: Levels/2 matches "Levels/2: ..." and "Levels/2:3: ..." but not
    // Levels/20.
    for (const std::string& line : t.log().lines())
      if (line.starts_with(resource + ":")) lines.push_back(line);
    return lines;
  }

  // Declaration order matters: resources takes the folder's path, t is given pointers to the store
  // and the resources, and level refers to a component made in t. Members are built from the top
  // down and destroyed in reverse, so the store and resources outlive the world.
  test::TempFolder assets;
  Resources resources{assets.path()};
  test::FreshStore fresh;
  test::TestWorld t{test::TestWorld::kSeed,
                    Services{.store = &fresh.store(), .resources = &resources}};
  LevelManager& level = t.Create("LevelManager").AddComponent<LevelManager>();
};

TEST_F(LevelLoadingTest, OpensTheLevelTheStoreNamesOrTheFirst) {
  WriteLevel(1, ScoreLevel("5/4"));
  WriteLevel(7, "MODE 3\nSIZE 8/10\nLIMIT 1/90\nCOLOR LIMIT 5\nSTARS 100/200/300\n20\n");
  EXPECT_TRUE(level.LoadLevel());
  EXPECT_EQ(level.currentLevel, 1);
  EXPECT_EQ(level.maxCols, 5);

  fresh.store().SetInt("OpenLevel", 7);
  EXPECT_TRUE(level.LoadLevel());
  EXPECT_EQ(level.currentLevel, 7);
  EXPECT_EQ(level.target, Target::BLOCKS);
  EXPECT_EQ(level.maxRows, 10);
  EXPECT_EQ(level.Limit, 90);
}

TEST_F(LevelLoadingTest, AMalformedOrMissingFileIsRefusedAndChangesNothing) {
  WriteLevel(2,
             "MODE 1\nSIZE 5/4\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
             "COLLECT COUNT 5\nCOLLECT ITEMS 1\n");
  ASSERT_TRUE(level.LoadDataFromLocal(2));
  WriteLevel(3, "MODE 2\nSIZE 9/x\nCOLOR LIMIT 9\n");
  EXPECT_FALSE(level.LoadDataFromLocal(3));
  EXPECT_EQ(level.target, Target::COLLECT);
  EXPECT_EQ(level.maxCols, 5);
  EXPECT_THAT(t.log().lines(),
              IsSupersetOf({StartsWith("Levels/3:2: "), StartsWith("Levels/3:3: ")}));

  EXPECT_FALSE(level.LoadDataFromLocal(4));
  EXPECT_TRUE(t.log().Contains("Levels/4: cannot be read"));
  EXPECT_EQ(level.maxCols, 5);
}

// The game refuses what the checker refuses, with the same texts: here the reported levels that
// played as one colour for ever and lost a timed level to an overflow.
TEST_F(LevelLoadingTest, ALevelOutsideWhatTheGamePlaysIsRefusedAsAMalformedOne) {
  ASSERT_TRUE(level.ProcessGameDataFromString(ScoreLevel("5/4"), "Levels/1"));
  EXPECT_FALSE(level.ProcessGameDataFromString(
      "MODE 0\nSIZE 14/14\nLIMIT 1/2147483647\nSTARS 100/200/300\n", "Levels/2"));
  EXPECT_THAT(LinesOf("Levels/2"),
              ElementsAre("Levels/2: no COLOR LIMIT line: every level gives its number of "
                          "colours, 3 to 6",
                          "Levels/2:2: SIZE 14/14: the game plays 3 to 9 columns and 3 to 10 rows",
                          "Levels/2:3: LIMIT 1/2147483647: a timed level has 1 to 600 seconds"));
  EXPECT_EQ(level.maxCols, 5);
  EXPECT_EQ(level.limitType, LIMIT::MOVES);
  EXPECT_EQ(level.Limit, 20);
}

TEST_F(LevelLoadingTest, AFileTooLargeToBeALevelIsRefusedUnread) {
  const auto path = WriteLevel(5, ScoreLevel("5/4"));
  std::filesystem::resize_file(path, 50 * 1024 * 1024);  // sparse: nothing is written
  EXPECT_FALSE(level.LoadDataFromLocal(5));
  EXPECT_THAT(LinesOf("Levels/5"),
              ElementsAre("Levels/5: the file has 52428800 bytes, more than the 65536 a level "
                          "file may have; it is not read"));
  // Nothing was loaded before in this test, so 9 is the value the manager starts with; 5 would
  // mean that the file's SIZE 5/4 had been applied.
  EXPECT_EQ(level.maxCols, 9);
}

TEST_F(LevelLoadingTest, AFileOfJunkLogsAFewDozenProblemsAtMost) {
  std::string junk = ScoreLevel("5/4");
  for (int i = 0; i < 1000; ++i)
    junk += "COLOUR\n";
  WriteLevel(6, junk);
  EXPECT_FALSE(level.LoadDataFromLocal(6));
  const std::vector<std::string> lines = LinesOf("Levels/6");
  ASSERT_EQ(lines.size(), kMostProblemsShown + 1);
  EXPECT_EQ(lines.front(), "Levels/6:6: unknown key 'COLOUR'");
  EXPECT_EQ(lines.back(), "Levels/6: 980 more problems not shown");
}

TEST_F(LevelLoadingTest, AByteOrderMarkBeforeTheFirstKeyIsAccepted) {
  WriteLevel(8, "\xEF\xBB\xBF" + ScoreLevel("6/3"));
  EXPECT_TRUE(level.LoadDataFromLocal(8));
  EXPECT_EQ(level.target, Target::SCORE);
  EXPECT_EQ(level.maxCols, 6);
}

}  // namespace
}  // namespace m3
