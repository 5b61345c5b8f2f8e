#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "sim/SimCommand.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = (fs::path(__FILE__).parent_path() / "../../assets").lexically_normal();

struct Run {
  int code;
  std::string out;
  std::string err;
};

Run Sim(std::vector<std::string> args) {
  args.insert(args.end(), {"--assets", kAssets});
  std::ostringstream out, err;
  const int code = RunSim(args, "match3-cli", out, err);
  return {code, out.str(), err.str()};
}

Run Merge(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunSimMerge(args, out, err);
  return {code, out.str(), err.str()};
}

std::string Text(const fs::path& file) {
  return ReadWholeFile(file).value_or("<missing " + file.string() + ">");
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Two short levels, a few runs each: enough games that the workers share them out unevenly.
const std::vector<std::string> kSweep{"--levels", "2,5", "--bot",  "greedy",
                                      "--runs",   "3",   "--seed", "7"};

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
    folder_ = new test::TempFolder;
    const Run run = Sim(SweepInto(Whole(), {"--threads", "1"}));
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
  EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 2 + 6);
  const std::string json = Text(Whole() / "sim.json");
  EXPECT_EQ(json.rfind("{\"bot\":\"greedy\",\"seed\":7,\"runsPerLevel\":3,\"boosts\":false,\n", 0),
            0u);
  EXPECT_NE(json.find("{\"level\":5,\"limit\":\"moves\",\"runs\":3,"), std::string::npos);
  EXPECT_NE(Text(Whole() / "timing.json").find("{\"threads\":1,"), std::string::npos);
}

TEST_F(SimSweep, GivesTheSameFilesOnEightWorkers) {
  const fs::path eight = Folder() / "eight";
  const Run run = Sim(SweepInto(eight, {"--threads", "8"}));
  ASSERT_EQ(run.code, 0) << run.err;
  for (const char* name : {"sim.json", "sim.csv", "games.csv"})
    EXPECT_EQ(Text(eight / name), Text(Whole() / name)) << name;
}

TEST_F(SimSweep, MergedShardsGiveTheWholeSweepByteForByte) {
  std::vector<std::string> merge{"--out", (Folder() / "merged").string()};
  for (int shard = 1; shard <= 3; ++shard) {
    const fs::path out = Folder() / ("shard" + std::to_string(shard));
    const Run run =
        Sim(SweepInto(out, {"--threads", "2", "--shard", std::to_string(shard) + "/3"}));
    ASSERT_EQ(run.code, 0) << run.err;
    merge.push_back(out.string());
  }
  const Run run = Merge(merge);
  ASSERT_EQ(run.code, 0) << run.err;
  for (const char* name : {"sim.json", "sim.csv", "games.csv"})
    EXPECT_EQ(Text(Folder() / "merged" / name), Text(Whole() / name)) << name;
}

// Shards cut by hand from the whole sweep's games: line i of the games goes to shard i % 3.
class ShardFiles : public SimSweep {
 protected:
  void SetUp() override {
    std::istringstream games(Text(Whole() / "games.csv"));
    std::string sweepLine, header, line;
    std::getline(games, sweepLine);
    std::getline(games, header);
    const std::string sweep = sweepLine.substr(0, sweepLine.find(" shard="));
    for (int shard = 0; shard < 3; ++shard)
      shards_.push_back(sweep + " shard=" + std::to_string(shard + 1) + "/3\n" + header + "\n");
    for (int i = 0; std::getline(games, line); ++i)
      shards_[i % 3] += line + "\n";
  }

  // The shard texts written into folders a, b, c...; the merge's error.
  std::string MergeError(const std::vector<std::string>& shards) {
    std::vector<std::string> args{"--out", (Folder() / "refused").string()};
    for (size_t i = 0; i < shards.size(); ++i) {
      const fs::path folder = Folder() / "cut" / std::string(1, static_cast<char>('a' + i));
      Write(folder / "games.csv", shards[i]);
      args.push_back(folder.string());
    }
    const Run run = Merge(args);
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(fs::exists(Folder() / "refused")) << "a refused merge wrote its files";
    return run.err;
  }

  std::string Cut(const std::string& folder) { return (Folder() / "cut" / folder).string(); }

  std::vector<std::string> shards_;
};

TEST_F(ShardFiles, MergeWhenTheyMakeTheWholeSweep) {
  std::vector<std::string> args{"--out", (Folder() / "cutmerged").string()};
  for (size_t i = 0; i < shards_.size(); ++i) {
    const fs::path folder = Folder() / ("good" + std::to_string(i));
    Write(folder / "games.csv", shards_[i]);
    args.push_back(folder.string());
  }
  const Run run = Merge(args);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Text(Folder() / "cutmerged" / "sim.json"), Text(Whole() / "sim.json"));
}

TEST_F(ShardFiles, RefuseAShardOfAnotherSweep) {
  std::string other = shards_[1];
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
  EXPECT_EQ(MergeError({shards_[0], shards_[1], shards_[1]}),
            "sim-merge: " + Cut("b") + " and " + Cut("c") + " are both shard 2/3\n");
}

TEST_F(ShardFiles, RefuseAGameInTwoShards) {
  // the first game of shard 1 again in shard 2
  const size_t game = shards_[0].find('\n', shards_[0].find('\n') + 1) + 1;
  const std::string line = shards_[0].substr(game, shards_[0].find('\n', game) + 1 - game);
  EXPECT_EQ(MergeError({shards_[0], shards_[1] + line, shards_[2]}),
            "sim-merge: level 2 run 1 is in both " + Cut("a") + " and " + Cut("b") + "\n");
}

TEST_F(ShardFiles, RefuseMissingGames) {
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

TEST_F(SimSweep, ACurveCheckFailsALevelOutsideItsBand) {
  const fs::path curve = Folder() / "curve.txt";
  // level 2 is won by greedy every time: a band that wants it lost fails, one it keeps to passes
  Write(curve, "2 greedy 0.0 0.05  # a wall\n5 greedy 0.0 1.0\n");
  const Run run =
      Sim({"--levels", "2,5", "--bot", "greedy", "--runs", "3", "--seed", "7", "--out",
           (Folder() / "curved").string(), "--threads", "4", "--curve", curve.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, curve.string() +
                         ": level 2: greedy won 1.0000 (95 % interval 0.4385 to 1.0000) of 3 "
                         "games, above its band 0.00 to 0.05\n");
  EXPECT_NE(run.out.find("curve: 2 of 2 levels checked against their greedy bands, 1 outside"),
            std::string::npos);
}

TEST(Sim, RefusesABadCurveBeforePlaying) {
  test::TempFolder folder;
  Write(folder.path() / "curve.txt", "2 greedy 0.9\n");
  const Run run =
      Sim({"--levels", "2", "--bot", "greedy", "--runs", "1", "--out",
           (folder.path() / "out").string(), "--curve", (folder.path() / "curve.txt").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, (folder.path() / "curve.txt").string() +
                         ":1: a band is LEVEL BOT LOW HIGH, not 3 words\n");
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(Sim, RefusesALevelThatIsNotShipped) {
  const Run run = Sim({"--levels", "29-32", "--bot", "greedy", "--runs", "1"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "sim: " + kAssets + "/Levels has no level 31-32\n");
}

// boosts: the player brings one of each pre-level boost and the level-start menu picks them all.
TEST(Sim, WithBoostsPicksThePreLevelBoosts) {
  test::TempFolder folder;
  const Run run = Sim({"--levels", "2", "--bot", "greedy", "--runs", "1", "--boosts", "--out",
                       folder.path().string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Text(folder.path() / "sim.json")
                .rfind("{\"bot\":\"greedy\",\"seed\":1,\"runsPerLevel\":1,\"boosts\":true,", 0),
            0u);
  EXPECT_NE(Text(folder.path() / "games.csv").find(" boosts=true "), std::string::npos);
}

TEST(Sim, RefusesABadCommandLine) {
  const Run run = Sim({"--levels", "1", "--bot", "greedy"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "sim: give the runs per level with --runs N\nTry 'match3-cli help'.\n");
}

}  // namespace
}  // namespace m3
