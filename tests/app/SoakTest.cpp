#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = fs::path(__FILE__).parent_path() / "../../assets/Levels";
constexpr int kMoves = 200;

// A shipped level played by the move search for `moves` moves, the board's rules checked after
// each one.
void PlaySoundly(int level, uint64_t seed, int moves) {
  test::FreshStore store;
  Resources levels(kShippedLevels.parent_path());
  Scenario scenario(seed, Services{.store = &store.store(), .resources = &levels});
  std::string error;
  ASSERT_TRUE(scenario.Start(level, error)) << error;
  ASSERT_EQ(scenario.level().currentLevel, level);
  scenario.MakeEndless();  // the level's end is not what this plays for
  for (int move = 0; move < moves; ++move) {
    const auto outcome = scenario.SearchedMove(true, error);
    ASSERT_TRUE(outcome) << "move " << move << ": " << error;
    ASSERT_TRUE(outcome->accepted) << "move " << move;
    ASSERT_TRUE(outcome->invariants.empty()) << "move " << move << ": " << outcome->invariants[0];
  }
  EXPECT_EQ(scenario.level().moveID, moves);
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, EveryMoveLeavesASoundBoard) {
  PlaySoundly(GetParam(), static_cast<uint64_t>(GetParam()) * 7919, kMoves);
}

// With this seed a refill once made a line whose recolouring went round in circles for ever
// around its 132nd move: the board never settled again.
TEST(Soak, ARefillsRecolouringAlwaysEnds) {
  PlaySoundly(4, 1, 140);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Soak, ::testing::Range(1, 11));

}  // namespace
}  // namespace m3
