/*
 * Six made-up game records go through a summary by level and out as JSON, CSV and timing text,
 * which are compared with strings worked out by hand. No game is played, so each expected figure
 * can be recomputed from the records at the top. The last test takes the other road: it writes the
 * records to a games file in a scratch folder and reads them back. The records are shared and
 * constant, so changing one of them shifts the expected figures of several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScratchFolder.h"
#include "sim/GameRecord.h"
#include "sim/LevelSummary.h"
#include "sim/SimFiles.h"

namespace m3 {
namespace {

GameRecord Game(int level, int run, bool won, int stars, int left, int64_t score,
                std::vector<int> depths, int reshuffles = 0) {
  GameRecord game;
  game.level = level;
  game.run = run;
  game.seed = 100 + static_cast<uint64_t>(run);
  game.timed = level == 2;
  game.won = won;
  game.stars = stars;
  game.left = left;
  game.score = score;
  game.reshuffles = reshuffles;
  // The count has to be taken before the next line moves the vector away. Deriving it from the
  // depths keeps one cascade depth per move.
  game.moves = static_cast<int>(depths.size());
  game.cascadeDepths = std::move(depths);
  game.cpuNanoseconds = 3'000'000;
  return game;
}

const std::vector<GameRecord> kGames{
    Game(1, 1, true, 3, 5, 3000, {1, 2, 1}), Game(1, 2, false, 0, 0, 800, {1, 1}, 2),
    Game(1, 3, true, 1, 1, 1500, {4}),       Game(1, 4, true, 2, 9, 2200, {1, 1, 1, 3}),
    Game(2, 1, false, 0, 0, 100, {}),        Game(2, 2, false, 0, 0, 300, {2, 1}, 1)};

// The figures of each level, to the digits the shared format gives them.
TEST(SimFiles, SimJsonKeepsToItsFormat) {
  const Sweep sweep{
      .bot = "goal", .seed = 1, .runs = 4, .levels = {1, 2}, .boosts = false, .shard = {}};
  // Percentiles take the value at the rank rounded up. Level 1's scores in order are 800, 1500,
  // 2200, 3000: p25 is rank 1, so 800, and p90 is rank ceil(3.6) = 4, so 3000. The mean cascade
  // depth is taken over moves, not games: 16 / 10 = 1.60. Level 2 has no win, so its leftOnWin
  // figures are all 0.
  EXPECT_EQ(SimJson(sweep, Summarise(kGames)),
            "{\"bot\":\"goal\",\"seed\":1,\"runsPerLevel\":4,\"boosts\":false,\n"
            " \"levels\":[\n"
            "  {\"level\":1,\"limit\":\"moves\",\"runs\":4,\"wins\":3,\"winRate\":0.7500,"
            "\"winRateLow\":0.3006,\"winRateHigh\":0.9544,\n"
            "   \"stars\":{\"0\":1,\"1\":1,\"2\":1,\"3\":1},\n"
            "   \"leftOnWin\":{\"mean\":5.00,\"p10\":1.00,\"p50\":5.00,\"p90\":9.00},\n"
            "   \"score\":{\"p10\":800.00,\"p25\":800.00,\"p50\":1500.00,\"p75\":2200.00,"
            "\"p90\":3000.00},\n"
            "   \"reshuffles\":{\"mean\":0.50,\"max\":2},\n"
            "   \"cascadeDepth\":{\"mean\":1.60,\"max\":4},\n"
            "   \"moves\":{\"mean\":2.50}},\n"
            "  {\"level\":2,\"limit\":\"seconds\",\"runs\":2,\"wins\":0,\"winRate\":0.0000,"
            "\"winRateLow\":0.0000,\"winRateHigh\":0.6576,\n"
            "   \"stars\":{\"0\":2,\"1\":0,\"2\":0,\"3\":0},\n"
            "   \"leftOnWin\":{\"mean\":0.00,\"p10\":0.00,\"p50\":0.00,\"p90\":0.00},\n"
            "   \"score\":{\"p10\":100.00,\"p25\":100.00,\"p50\":100.00,\"p75\":300.00,"
            "\"p90\":300.00},\n"
            "   \"reshuffles\":{\"mean\":0.50,\"max\":1},\n"
            "   \"cascadeDepth\":{\"mean\":1.50,\"max\":2},\n"
            "   \"moves\":{\"mean\":1.00}}\n"
            " ]}\n");
}

TEST(SimFiles, TimingHoldsTheCpuTimePerGameAndPerMove) {
  // Each game took 3 ms. Level 1 spends 4 * 3 ms on 10 moves, which is 1.20 a move; level 2 spends
  // 2 * 3 ms on 2 moves, which is 3.00.
  EXPECT_EQ(TimingJson(15, 41.2, Summarise(kGames)),
            "{\"threads\":15,\"wallSeconds\":41.20,\"levels\":[{\"level\":1,\"cpuMsPerGame\":3.00,"
            "\"cpuMsPerMove\":1.20},{\"level\":2,\"cpuMsPerGame\":3.00,\"cpuMsPerMove\":3.00}]}\n");
}

TEST(SimFiles, CsvHasAHeaderAndARowALevel) {
  const std::string csv = SimCsv(Summarise(kGames));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_EQ(csv.substr(0, csv.find(',')), "level");
  EXPECT_NE(csv.find("\n2,seconds,2,0,0.0000,0.0000,0.6576,2,0,0,0,"), std::string::npos);
}

TEST(SimFiles, GamesFileReadsBackAsWritten) {
  const Sweep sweep{
      .bot = "goal", .seed = 99, .runs = 4, .levels = {1, 2}, .boosts = true, .shard = {2, 3}};
  ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(WriteWholeFile(folder.path() / "games.csv", GamesCsv(sweep, kGames), error));
  const std::optional<GamesFile> games = ReadGamesFile(folder.path() / "games.csv", error);
  ASSERT_TRUE(games) << error;
  EXPECT_EQ(games->sweep.bot, "goal");
  EXPECT_EQ(games->sweep.seed, 99u);
  EXPECT_EQ(games->sweep.levels, sweep.levels);
  EXPECT_TRUE(games->sweep.boosts);
  EXPECT_EQ(games->sweep.shard, (Shard{2, 3}));
  std::vector<GameRecord> expected = kGames;
  for (GameRecord& game : expected)
    game.cpuNanoseconds = 0;  // it stays out of the file
  // The whole records are compared, so a field the file drops or rounds shows up here.
  EXPECT_EQ(games->records, expected);
}

}  // namespace
}  // namespace m3
