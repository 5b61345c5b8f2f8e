#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(__FILE__).parent_path() / "../../assets";
constexpr int kShippedLevels = 30;
constexpr int kMostMoves = 1000;
// Enough games a level to meet faults that show once in a few hundred; scripts/soak plays more.
constexpr int kSeedsPerLevel = 200;

int SeedsPerLevel() {
  const char* seeds = std::getenv("MATCH3_SWEEP_SEEDS");
  return seeds ? std::atoi(seeds) : kSeedsPerLevel;
}

// One game of searched moves to its result; what went wrong, empty when nothing did.
std::string PlayToTheEnd(int number, uint64_t seed) {
  test::FreshStore store;
  Resources resources(kAssets);
  Scenario scenario(seed, Services{.store = &store.store(), .resources = &resources});
  std::string error;
  if (!scenario.Start(number, error)) return error;
  LevelManager& level = scenario.level();
  const int limit = level.Limit;
  for (int move = 0; move < kMostMoves && !scenario.Ended(); ++move) {
    const int left = level.Limit;
    const std::optional<SwapOutcome> outcome = scenario.SearchedMove(true, error);
    if (!outcome && error.empty()) break;  // the level ended before its reshuffle
    if (!outcome) return error;
    if (outcome->accepted && left <= 0) return "a move was accepted with none left";
    if (!outcome->invariants.empty()) return outcome->invariants.front();
  }
  if (!scenario.Ended()) return "the level did not end";
  // The offer to continue waits for its give-up button, which only the run to the result presses.
  if (level.gameStatus() == GameState::GameOver)
    return "lost before the give-up button was pressed";
  if (!scenario.RunToResult(error)) return error;
  if (level.Limit < 0) return "the limit ended at " + std::to_string(level.Limit);
  if (level.limitType == LIMIT::MOVES && level.moveID > limit)
    return std::to_string(level.moveID) + " moves were accepted of " + std::to_string(limit);
  const bool earned = level.IsGoalComplete() && (!level.isBossLevel || level.bossWin) &&
                      LevelManager::Score >= level.star1;
  if (level.gameStatus() == GameState::GameOver && earned)
    return "lost with the goal, the boss and the first star reached";
  return {};
}

class Sweep : public ::testing::TestWithParam<int> {};

// Every game of a shipped level ends in a win or a loss that it deserves.
TEST_P(Sweep, EveryGameEndsSoundly) {
  const int number = GetParam();
  const int seeds = SeedsPerLevel();
  std::vector<std::string> faults;
  for (int seed = 1; seed <= seeds; ++seed)
    if (std::string fault = PlayToTheEnd(number, static_cast<uint64_t>(seed)); !fault.empty())
      faults.push_back("seed " + std::to_string(seed) + ": " + fault);
  EXPECT_TRUE(faults.empty()) << "level " << number << ", " << faults.size() << " of " << seeds
                              << " games, first " << faults.front();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Sweep, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace m3
