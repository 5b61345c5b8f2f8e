#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "board/LevelRanges.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

struct EdgeLevel {
  const char* name;
  std::string text;
};

void PrintTo(const EdgeLevel& level, std::ostream* out) {
  *out << level.name;
}

std::string Grid(int columns, int rows) {
  std::string grid;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col)
      grid += col == 0 ? "10" : " 10";
    grid += '\n';
  }
  return grid;
}

// Far more than any of these levels can take: a move costs a move or a second.
constexpr int kMostMoves = 700;

class LevelRangesPlay : public ::testing::TestWithParam<EdgeLevel> {};

// Searched moves until the level is won or lost, the board's rules checked after each, then the
// clock until it has its result.
TEST_P(LevelRangesPlay, ALevelAtTheEdgeOfTheRangesPlaysToItsEnd) {
  const std::string& text = GetParam().text;
  ASSERT_FALSE(ReadLevelFile(text).HasProblems()) << "outside the ranges: " << text;
  test::TempFolder assets;
  std::filesystem::create_directories(assets.path() / "Levels");
  std::ofstream(assets.path() / "Levels" / "1.txt") << text;
  test::FreshStore store;
  Resources resources(assets.path());
  Scenario scenario(3, Services{.store = &store.store(), .resources = &resources});
  std::string error;
  ASSERT_TRUE(scenario.Start(1, error)) << error;
  for (int move = 0; move < kMostMoves && !scenario.Ended(); ++move) {
    const auto outcome = scenario.SearchedMove(true, error);
    if (!outcome && error.empty()) break;  // the level ended before its reshuffle
    ASSERT_TRUE(outcome) << "move " << move << ": " << error;
    // A move that ends the level leaves its cascade to the bonus.
    if (!scenario.Ended()) {
      ASSERT_TRUE(outcome->invariants.empty()) << "move " << move << ": " << outcome->invariants[0];
    }
  }
  ASSERT_TRUE(scenario.Ended()) << "still in play after " << kMostMoves << " moves";
  ASSERT_TRUE(scenario.RunToResult(error)) << error;
  EXPECT_TRUE(scenario.HasResult());
}

const std::string kLargest = "SIZE 9/10\n";
const std::string kSmallest = "SIZE 3/3\n";

INSTANTIATE_TEST_SUITE_P(
    Edges, LevelRangesPlay,
    ::testing::Values(
        // Won within a few moves: the bonus turns eight leftover moves striped on the largest
        // board and sets off every special piece.
        EdgeLevel{"LargestBoardMostMoves",
                  "MODE 1\n" + kLargest +
                      "LIMIT 0/99\nCOLOR LIMIT 6\nSTARS 1/2/3\nCOLLECT COUNT 4\n"
                      "COLLECT ITEMS 1\n" +
                      Grid(9, 10)},
        EdgeLevel{"LargestBoardMostSeconds",
                  "MODE 3\n" + kLargest + "LIMIT 1/600\nCOLOR LIMIT 6\nSTARS 1/2/3\n20\n"},
        // Three colours cascade the most.
        EdgeLevel{"LargestBoardFewestColours",
                  "MODE 0\n" + kLargest + "LIMIT 0/5\nCOLOR LIMIT 3\nSTARS 1/2/3\n" + Grid(9, 10)},
        EdgeLevel{"SmallestBoard",
                  "MODE 0\n" + kSmallest + "LIMIT 0/8\nCOLOR LIMIT 3\nSTARS 1/2/3\n" + Grid(3, 3)},
        EdgeLevel{"SmallestBoardOnTime",
                  "MODE 0\n" + kSmallest + "LIMIT 1/20\nCOLOR LIMIT 6\nSTARS 1/2/3\n" + Grid(3, 3)},
        // Four cells: a move needs three of one colour among six, so most boards are reshuffled.
        EdgeLevel{"SmallestRoomForAMove", "MODE 0\n" + kSmallest +
                                              "LIMIT 0/3\nCOLOR LIMIT 6\nSTARS 1/2/3\n"
                                              "10 10 10\n00 10 00\n00 00 00\n"}),
    [](const ::testing::TestParamInfo<EdgeLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace m3
