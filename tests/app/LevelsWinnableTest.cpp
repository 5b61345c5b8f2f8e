#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GreedyBot.h"
#include "app/Scenario.h"
#include "board/Square.h"
#include "match/Item.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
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

std::vector<Ref<Item>> PiecesOf(const LevelManager& level) {
  std::vector<Ref<Item>> pieces;
  for (Item* piece : level.GetItems())
    if (piece) pieces.emplace_back(piece);
  return pieces;
}

struct Game {
  bool won = false;
  int moves = 0;  // accepted moves until the win, or in all
  int score = 0;
};

// One game of the greedy bot. Every destroyed piece flies at the boss for one point of damage:
// the pieces on the board before a move and gone after it count, so pieces made and destroyed
// within one cascade are missed and the count never exceeds the damage. A boss level is won when
// its goal is met, its score reaches the first star and that count reaches the boss's health
// together, before its limit runs out.
Game Play(int number, uint64_t seed, int bossHealth, std::string& error) {
  test::FreshStore store;
  Resources resources(kAssets);
  Scenario scenario(seed, Services{.store = &store.store(), .resources = &resources});
  Game game;
  if (!scenario.Start(number, error)) return game;
  LevelManager& level = scenario.level();
  GreedyBot bot(scenario);
  std::vector<Ref<Item>> before = PiecesOf(level);
  int damage = 0;
  const bool played = bot.Play(
      kMostMoves,
      [&](const SwapOutcome&) {
        for (const Ref<Item>& piece : before)
          if (!piece) ++damage;
        before = PiecesOf(level);
        if (bossHealth > 0 && !game.won && damage >= bossHealth && level.IsGoalComplete() &&
            LevelManager::Score >= level.star1) {
          game.won = true;
          game.moves = bot.moves();
        }
      },
      error);
  if (!played) return Game{};
  if (bossHealth == 0) {
    game.won = level.gameStatus() == GameState::Win;
    game.moves = bot.moves();
  }
  game.score = LevelManager::Score;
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
  const std::map<int, int> health = ReadBossHealth();
  const int bossHealth = health.contains(number) ? health.at(number) : 0;
  std::ostringstream games;
  bool won = false;
  for (uint64_t seed : kSeeds) {
    std::string error;
    const Game game = Play(number, seed, bossHealth, error);
    ASSERT_TRUE(error.empty()) << "seed " << seed << ": " << error;
    games << "seed " << seed << ": " << (game.won ? "won" : "lost") << " after " << game.moves
          << " moves, score " << game.score << "\n";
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
