/*
 * Whole sweep and merge commands run inside the test process, and their exit codes, messages and
 * written files are checked. One group plays a real sweep once on a single worker and holds later
 * runs, on eight workers or cut into shards, to the same bytes. A second group builds shard files
 * by hand without playing, so that it can damage them and check how the merge refuses. The last
 * tests cover the curve check and the command lines that are turned down before play. Exit code 2
 * marks a sweep refused before it starts, 1 a failed curve check or a refused merge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "sim/GameSeed.h"
#include "sim/SimCommand.h"
#include "sim/SimFiles.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

// Found from this source file's own path, two folders up. The path is normalised because an
// expected message below contains it as text.
const std::string kAssets = (fs::path(__FILE__).parent_path() / "../../assets").lexically_normal();

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the sweep command on the project's assets and catches both streams. The program name passed
// here comes back in the hint after a bad command line.
Outcome Sim(std::vector<std::string> args) {
  args.insert(args.end(), {"--assets", kAssets});
  std::ostringstream out, err;
  const int code = RunSim(args, "match3-cli", out, err);
  return {code, out.str(), err.str()};
}

Outcome Merge(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunSimMerge(args, out, err);
  return {code, out.str(), err.str()};
}

std::string Text(const fs::path& file) {
  return ReadWholeFile(file).value_or("<missing " + file.string() + ">");
}

void Write(const fs::path& file, const std::string& text) {
  // Opening a stream does not create folders, so they have to exist first.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Two short levels, a few runs each: enough games that the workers share them out unevenly.
const std::vector<std::string> kSweep{"--levels", "2,5", "--bot",  "greedy",
                                      "--runs",   "3",   "--seed", "7"};

// Extra arguments go last, after the common sweep and its output folder, so a test adds just what
// sets its run apart.
std::vector<std::string> SweepInto(const fs::path& out, std::vector<std::string> extra) {
  std::vector<std::string> args = kSweep;
  args.insert(args.end(), {"--out", out.string()});
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// One sweep on one worker, played once for every test of the suite.
class SimSweep : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder has to exist before Whole() is called. It is static because GoogleTest makes a
    // new fixture object for each test, while the played sweep is to be kept for them all. Tests
    // write beside the whole folder and only read from it.
    folder_ = new test::TempFolder;
    const Outcome run = Sim(SweepInto(Whole(), {"--threads", "1"}));
    ASSERT_EQ(run.code, 0) << run.err;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static fs::path Whole() { return folder_->path() / "whole"; }
  static fs::path Folder() { return folder_->path(); }

 private:
  static test::TempFolder* folder_;
};

test::TempFolder* SimSweep::folder_ = nullptr;

TEST_F(SimSweep, WritesEveryFileWithAGameALine) {
  for (const char* name : {"sim.json", "sim.csv", "games.csv", "timing.json"})
    EXPECT_TRUE(fs::exists(Whole() / name)) << name;
  const std::string games = Text(Whole() / "games.csv");
  EXPECT_EQ(games.substr(0, games.find('\n')),
            "# match3 sim bot=greedy seed=7 runs=3 levels=2,5 boosts=false shard=1/1");
  // Two heading lines, the sweep and the column names, then 2 levels * 3 runs.
  EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 2 + 6);
  const std::string json = Text(Whole() / "sim.json");
  // Finding the text at position 0 means that the file starts with it.
  EXPECT_EQ(json.rfind("{\"bot\":\"greedy\",\"seed\":7,\"runsPerLevel\":3,\"boosts\":false,\n", 0),
            0u);
  EXPECT_NE(json.find("{\"level\":5,\"limit\":\"moves\",\"runs\":3,"), std::string::npos);
  EXPECT_NE(Text(Whole() / "timing.json").find("{\"threads\":1,"), std::string::npos);
}

// A won moves level has left what its moves did not spend, counted before the bonus spends it.
TEST_F(SimSweep, RecordsWhatEachGameCameTo) {
  std::string error;
  const std::optional<GamesFile> games = ReadGamesFile(Whole() / "games.csv", error);
  ASSERT_TRUE(games) << error;
  ASSERT_EQ(games->records.size(), 6u);
  // Copies of the move limits in the level files; a change of either level's limit has to be made
  // here too.
  const std::map<int, int> moveLimits{{2, 22}, {5, 25}};
  for (const GameRecord& game : games->records) {
    SCOPED_TRACE("level " + std::to_string(game.level) + " run " + std::to_string(game.run));
    EXPECT_FALSE(game.timed);
    // The seed follows from the sweep's seed, the level and the run alone, so a game is the same
    // whichever worker or shard plays it.
    EXPECT_EQ(game.seed, GameSeed(7, game.level, game.run));
    EXPECT_EQ(game.cascadeDepths.size(), static_cast<size_t>(game.moves));
    EXPECT_GT(game.score, 0);
    if (game.won) {
      EXPECT_GE(game.stars, 1);
      // Level 2 won after 15 moves, for example, has 22 - 15 = 7 left.
      EXPECT_EQ(game.left, moveLimits.at(game.level) - game.moves);
    } else {
      EXPECT_EQ(game.stars, 0);
      EXPECT_EQ(game.left, 0);
    }
  }
}

TEST_F(SimSweep, GivesTheSameFilesOnEightWorkers) {
  const fs::path eight = Folder() / "eight";
  const Outcome run = Sim(SweepInto(eight, {"--threads", "8"}));
  ASSERT_EQ(run.code, 0) << run.err;
  // timing.json is left out, since it holds the thread count and measured times, which differ
  // between runs.
  for (const char* name : {"sim.json", "sim.csv", "games.csv"})
    EXPECT_EQ(Text(eight / name), Text(Whole() / name)) << name;
}

TEST_F(SimSweep, MergedShardsGiveTheWholeSweepByteForByte) {
  std::vector<std::string> merge{"--out", (Folder() / "merged").string()};
  // The six games are dealt out by index, so with three runs a level shard 1 plays run 1 of both
  // levels, shard 2 run 2 and shard 3 run 3.
  for (int shard = 1; shard <= 3; ++shard) {
    const fs::path out = Folder() / ("shard" + std::to_string(shard));
    const Outcome run =
        Sim(SweepInto(out, {"--threads", "2", "--shard", std::to_string(shard) + "/3"}));
    ASSERT_EQ(run.code, 0) << run.err;
    merge.push_back(out.string());
  }
  const Outcome run = Merge(merge);
  ASSERT_EQ(run.code, 0) << run.err;
  // Equal bytes include the heading line, so the merged file has to call itself shard 1/1 as the
  // whole sweep does.
  for (const char* name : {"sim.json", "sim.csv", "games.csv"})
    EXPECT_EQ(Text(Folder() / "merged" / name), Text(Whole() / name)) << name;
}

// Shards written by hand: the games of a sweep of seed 7 (levels 2 and 5, three runs each), game i
// in shard i % 3 + 1, no game played.
class ShardFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    sweep_ = {
        .bot = "greedy", .seed = 7, .runs = 3, .levels = {2, 5}, .boosts = false, .shard = {}};
    std::vector<std::vector<GameRecord>> shards(3);
    for (size_t position = 0; position < sweep_.levels.size(); ++position) {
      for (int run = 1; run <= sweep_.runs; ++run) {
        GameRecord game;
        game.level = sweep_.levels[position];
        game.run = run;
        game.seed = GameSeed(sweep_.seed, game.level, run);
        // Run 2 is lost and the others are won with as many stars as their run number. The score
        // differs for every game, 3005 for level 5 run 3, so a mixed-up record would show.
        game.won = run != 2;
        game.stars = game.won ? run : 0;
        game.score = 1000 * run + game.level;
        game.moves = 3;
        game.cascadeDepths = {1, run, 2};
        games_.push_back(game);
        // The game goes to the list of its shard, numbered from 0 here; the shard's own number is
        // one higher. games_ keeps all six in sweep order as the expected result of a merge.
        shards[static_cast<size_t>(sweep_.GameIndex(position, run) % 3)].push_back(game);
      }
    }
    for (int shard = 1; shard <= 3; ++shard) {
      Sweep part = sweep_;
      part.shard = {shard, 3};
      shards_.push_back(GamesCsv(part, shards[static_cast<size_t>(shard - 1)]));
    }
  }

  // The shard texts written into folders a, b, c...; the merge's error.
  std::string MergeError(const std::vector<std::string>& shards) {
    // Any refusal has to end with code 1 and leave no output folder behind, so the merge must
    // finish its checks before it writes.
    const Outcome run = Merge(Arguments(shards, "refused"));
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(fs::exists(folder_.path() / "refused")) << "a refused merge wrote its files";
    return run.err;
  }

  // Writes each text into a folder lettered by its place in the list, not by its shard number, and
  // returns the merge's command line. With shard 3 given first, shard 3 lies in folder a.
  std::vector<std::string> Arguments(const std::vector<std::string>& shards,
                                     const std::string& out) {
    std::vector<std::string> args{"--out", (folder_.path() / out).string()};
    for (size_t i = 0; i < shards.size(); ++i) {
      const fs::path folder = Cut(std::string(1, static_cast<char>('a' + i)));
      Write(folder / "games.csv", shards[i]);
      args.push_back(folder.string());
    }
    return args;
  }

  // The inputs lie under a folder of their own, apart from the merge's output. The path is
  // returned as text because the expected messages quote it.
  std::string Cut(const std::string& folder) { return (folder_.path() / "cut" / folder).string(); }

  test::TempFolder folder_;
  Sweep sweep_;
  std::vector<GameRecord> games_;
  std::vector<std::string> shards_;
};

TEST_F(ShardFiles, MergeInAnyOrderIntoTheWholeSweep) {
  // The shards are given as 3, 1, 2, yet the files have to match the games in sweep order.
  const Outcome run = Merge(Arguments({shards_[2], shards_[0], shards_[1]}, "merged"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "sim-merge: 6 games of 2 levels from 3 shards; wrote " +
                         (folder_.path() / "merged").string() + "\n");
  EXPECT_EQ(Text(folder_.path() / "merged" / "sim.json"), SimJson(sweep_, Summarise(games_)));
  EXPECT_EQ(Text(folder_.path() / "merged" / "games.csv"), GamesCsv(sweep_, games_));
}

TEST_F(ShardFiles, RefuseAShardOfAnotherSweep) {
  std::string other = shards_[1];
  // Only the heading is changed; the rows keep the seeds made from 7. The heading alone has to
  // give the shard away, and it is the first folder that the others are compared with.
  other.replace(other.find("seed=7"), 6, "seed=8");
  EXPECT_EQ(MergeError({shards_[0], other, shards_[2]}), "sim-merge: " + Cut("b") +
                                                             " is not of the same sweep as " +
                                                             Cut("a") + ": the seed is 7 and 8\n");
  std::string bot = shards_[2];
  bot.replace(bot.find("bot=greedy"), 10, "bot=search");
  EXPECT_EQ(MergeError({shards_[0], shards_[1], bot}),
            "sim-merge: " + Cut("c") + " is not of the same sweep as " + Cut("a") +
                ": the bot is greedy and search\n");
}

TEST_F(ShardFiles, RefuseAShardGivenTwice) {
  // Shard 3 is absent as well, but the repeated shard is what gets reported.
  EXPECT_EQ(MergeError({shards_[0], shards_[1], shards_[1]}),
            "sim-merge: " + Cut("b") + " and " + Cut("c") + " are both shard 2/3\n");
}

TEST_F(ShardFiles, RefuseAGameInTwoShards) {
  // the first game of shard 1 again in shard 2
  const size_t game = shards_[0].find('\n', shards_[0].find('\n') + 1) + 1;
  // Two line ends are skipped, the heading and the column names, to reach the first game. The
  // copied line keeps its own line end, so shard 2 stays well formed and the repeated game is its
  // only fault.
  const std::string line = shards_[0].substr(game, shards_[0].find('\n', game) + 1 - game);
  EXPECT_EQ(MergeError({shards_[0], shards_[1] + line, shards_[2]}),
            "sim-merge: level 2 run 1 is in both " + Cut("a") + " and " + Cut("b") + "\n");
}

TEST_F(ShardFiles, RefuseMissingGames) {
  // Without shard 2 the games at index 1 and 4 are absent: run 2 of level 2 and run 2 of level 5.
  EXPECT_EQ(MergeError({shards_[0], shards_[2]}),
            "sim-merge: 2 of the sweep's 6 games are missing, the first level 2 run 2\n");
}

TEST_F(ShardFiles, RefuseAFileThatIsNotAGamesFile) {
  EXPECT_EQ(MergeError({"level,run\n"}),
            "sim-merge: " + Cut("a") +
                "/games.csv:1: not the games file of a sweep (it starts "
                "'# match3 sim')\n");
  std::string garbled = shards_[0];
  garbled.replace(garbled.rfind(",moves,"), 7, ",movez,");
  EXPECT_EQ(
      MergeError({garbled}),
      "sim-merge: " + Cut("a") + "/games.csv:4: a field is not what the games file holds there\n");
}

TEST(Sim, ACurveCheckFailsALevelOutsideItsBand) {
  test::TempFolder folder;
  const fs::path curve = folder.path() / "curve.txt";
  // level 2 is won by greedy every time: a band that wants it lost fails, one it keeps to passes
  Write(curve, "2 greedy 0.0 0.05  # a wall\n5 greedy 0.0 1.0\n");
  const Outcome run =
      Sim({"--levels", "2,5", "--bot", "greedy", "--runs", "3", "--seed", "7", "--out",
           (folder.path() / "curved").string(), "--threads", "4", "--curve", curve.string()});
  EXPECT_EQ(run.code, 1);
  // Three wins of three give an interval from 3 / (3 + 3.84) = 0.4385 to 1. Both the rate and the
  // whole interval lie above 0.05, while level 5's band of 0 to 1 holds any result.
  EXPECT_EQ(run.err, curve.string() +
                         ": level 2: greedy won 1.0000 (95 % interval 0.4385 to 1.0000) of 3 "
                         "games, above its band 0.00 to 0.05\n");
  EXPECT_NE(run.out.find("curve: 2 of 2 levels checked against their greedy bands, 1 outside"),
            std::string::npos);
}

TEST(Sim, RefusesABadCurveBeforePlaying) {
  test::TempFolder folder;
  Write(folder.path() / "curve.txt", "2 greedy 0.9\n");
  const Outcome run =
      Sim({"--levels", "2", "--bot", "greedy", "--runs", "1", "--out",
           (folder.path() / "out").string(), "--curve", (folder.path() / "curve.txt").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, (folder.path() / "curve.txt").string() +
                         ":1: a band is LEVEL BOT LOW HIGH, not 3 words\n");
  // The curve file is read before anything is played or written, so a typing error in it does not
  // cost a sweep.
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(Sim, RefusesALevelThatIsNotShipped) {
  const Outcome run = Sim({"--levels", "29-32", "--bot", "greedy", "--runs", "1"});
  EXPECT_EQ(run.code, 2);
  // Of the four levels asked for, just the absent ones are named, written as a range.
  EXPECT_EQ(run.err, "sim: " + kAssets + "/Levels has no level 31-32\n");
}

// boosts: the player brings one of each pre-level boost and the level-start menu picks them all.
TEST(Sim, WithBoostsPicksThePreLevelBoosts) {
  test::TempFolder folder;
  const Outcome run = Sim({"--levels", "2", "--bot", "greedy", "--runs", "1", "--boosts", "--out",
                           folder.path().string()});
  ASSERT_EQ(run.code, 0) << run.err;
  // No --seed is given, so the heading also shows the default seed of 1.
  EXPECT_EQ(Text(folder.path() / "sim.json")
                .rfind("{\"bot\":\"greedy\",\"seed\":1,\"runsPerLevel\":1,\"boosts\":true,", 0),
            0u);
  EXPECT_NE(Text(folder.path() / "games.csv").find(" boosts=true "), std::string::npos);
}

TEST(Sim, RefusesABadCommandLine) {
  const Outcome run = Sim({"--levels", "1", "--bot", "greedy"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "sim: give the runs per level with --runs N\nTry 'match3-cli help'.\n");
}

}  // namespace
}  // namespace m3
