#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bots/BotPlayer.h"
#include "bots/GreedyBot.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(__FILE__).parent_path() / "../../assets";
constexpr int kShippedLevels = 30;
constexpr std::array<uint64_t, 5> kSeeds = {11, 22, 33, 44, 55};
// Far more than any shipped level allows: a timed level spends at least a second per move.
constexpr int kMostMoves = 400;

// The boss-health table: "level health" per line.
std::map<int, int> ReadBossHealth() {
  std::ifstream file(kAssets / "BossHealth.txt");
  std::map<int, int> health;
  int level = 0;
  int points = 0;
  while (file >> level >> points)
    health[level] = points;
  return health;
}

bool HasBossLine(int level) {
  std::ifstream file(kAssets / "Levels" / (std::to_string(level) + ".txt"));
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("BOSS NUMBER ")) return true;
  return false;
}

struct Game {
  bool won = false;
  int moves = 0;  // accepted moves until the win, or in all
  int score = 0;
  bool bossBeaten = false;
};

// One game of the greedy bot; a boss level is won only once its boss is beaten too.
Game Play(int number, uint64_t seed, std::string& error) {
  test::FreshStore store;
  Resources resources(kAssets);
  Scenario scenario(seed, Services{.store = &store.store(), .resources = &resources});
  Game game;
  if (!scenario.Start(number, error)) return game;
  LevelManager& level = scenario.level();
  GreedyBot greedy;
  BotPlayer bot(scenario, greedy);
  if (!bot.Play(
          kMostMoves, [](const SwapOutcome&) {}, error))
    return Game{};
  game.won = level.gameStatus() == GameState::Win;
  game.moves = bot.moves();
  game.score = LevelManager::Score;
  game.bossBeaten = level.bossWin;
  return game;
}

TEST(BossHealthTable, HoldsEveryBossLevelAndOnlyThose) {
  const std::map<int, int> health = ReadBossHealth();
  for (int number = 1; number <= kShippedLevels; ++number) {
    const bool boss = number % 3 == 0 && HasBossLine(number);
    EXPECT_EQ(boss, number % 3 == 0) << "level " << number << " lacks its boss line";
    EXPECT_EQ(health.contains(number), boss) << "level " << number;
    if (boss) {
      EXPECT_GT(health.at(number), 0) << "level " << number;
    }
  }
}

class LevelsWinnable : public ::testing::TestWithParam<int> {};

// Stops at the first win: it is the level's fairness that is tested, not the bot's rate.
TEST_P(LevelsWinnable, TheGreedyBotWinsWithOneOfTheSeeds) {
  const int number = GetParam();
  std::ostringstream games;
  bool won = false;
  for (uint64_t seed : kSeeds) {
    std::string error;
    const Game game = Play(number, seed, error);
    ASSERT_TRUE(error.empty()) << "seed " << seed << ": " << error;
    games << "seed " << seed << ": " << (game.won ? "won" : "lost") << " after " << game.moves
          << " moves, score " << game.score << (game.bossBeaten ? ", boss beaten" : "") << "\n";
    if (game.won) {
      won = true;
      RecordProperty("seed", static_cast<int>(seed));
      RecordProperty("moves", game.moves);
      break;
    }
  }
  EXPECT_TRUE(won) << "level " << number << "\n" << games.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelsWinnable, ::testing::Range(1, kShippedLevels + 1));

}  // namespace
}  // namespace m3
