#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Scenario.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = fs::path(__FILE__).parent_path() / "../../assets/Levels";
constexpr int kMoves = 200;

// Every shipped level played by the move search for a few hundred moves, the board's rules
// checked after each one.
class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, EveryMoveLeavesASoundBoard) {
  test::FreshStore store;
  Resources levels(kShippedLevels.parent_path());
  Scenario scenario(static_cast<uint64_t>(GetParam()) * 7919,
                    Services{.store = &store.store(), .resources = &levels});
  std::string error;
  ASSERT_TRUE(scenario.Start(GetParam(), error)) << error;
  ASSERT_EQ(scenario.level().currentLevel, GetParam());
  scenario.MakeEndless();  // the level's end is not what this plays for
  for (int move = 0; move < kMoves; ++move) {
    const auto outcome = scenario.SearchedMove(true, error);
    ASSERT_TRUE(outcome) << "move " << move << ": " << error;
    ASSERT_TRUE(outcome->accepted) << "move " << move;
    ASSERT_TRUE(outcome->invariants.empty()) << "move " << move << ": " << outcome->invariants[0];
  }
  EXPECT_EQ(scenario.level().moveID, kMoves);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Soak, ::testing::Range(1, 11));

}  // namespace
}  // namespace m3
