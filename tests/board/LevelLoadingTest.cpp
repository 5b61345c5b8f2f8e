#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

struct LevelLoadingTest : ::testing::Test {
  void WriteLevel(int number, const std::string& text) {
    std::filesystem::create_directories(assets.path() / "Levels");
    std::ofstream(assets.path() / "Levels" / (std::to_string(number) + ".txt")) << text;
  }

  test::TempFolder assets;
  Resources resources{assets.path()};
  test::FreshStore fresh;
  test::TestWorld t{test::TestWorld::kSeed,
                    Services{.store = &fresh.store(), .resources = &resources}};
  LevelManager& level = t.Create("LevelManager").AddComponent<LevelManager>();
};

TEST_F(LevelLoadingTest, OpensTheLevelTheStoreNamesOrTheFirst) {
  WriteLevel(1, "MODE 0\nSIZE 5/4\nLIMIT 0/20\n");
  WriteLevel(7, "MODE 3\nSIZE 8/10\nLIMIT 1/90\n");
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
  WriteLevel(2, "MODE 1\nSIZE 5/4\nLIMIT 0/20\n");
  ASSERT_TRUE(level.LoadDataFromLocal(2));
  WriteLevel(3, "MODE 2\nSIZE 9/x\nCOLOR LIMIT 9\n");
  EXPECT_FALSE(level.LoadDataFromLocal(3));
  EXPECT_EQ(level.target, Target::COLLECT);
  EXPECT_EQ(level.maxCols, 5);
  EXPECT_THAT(t.log().lines(), ::testing::IsSupersetOf({::testing::StartsWith("Levels/3:2: "),
                                                        ::testing::StartsWith("Levels/3:3: ")}));

  EXPECT_FALSE(level.LoadDataFromLocal(4));
  EXPECT_TRUE(t.log().Contains("Levels/4: cannot be read"));
  EXPECT_EQ(level.maxCols, 5);
}

}  // namespace
}  // namespace m3
