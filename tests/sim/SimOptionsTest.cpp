/*
 * Command lines are parsed into options and the returned text is checked: an empty string means
 * success, anything else is the message for the user. One test sets every flag and reads each
 * option back, then a table pairs bad argument lists with their exact messages. The rest covers
 * the short text for a list of levels, the rule that deals games out to shards, and the separate
 * parser of the merge command. Nothing is played and no file is read.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/Bot.h"
#include "sim/SimOptions.h"

namespace m3 {
namespace {

TEST(SimOptions, ReadsEveryFlag) {
  SimOptions options;
  // The levels are given out of order and partly as a range: 3,1-2,7 has to come back sorted and
  // spelled out as 1, 2, 3, 7.
  ASSERT_EQ(ParseSimOptions({"--levels", "3,1-2,7", "--bot", "greedy", "--runs", "40", "--seed",
                             "9", "--threads", "8", "--shard", "2/5", "--out", "o", "--boosts",
                             "--curve", "c.txt", "--assets", "a"},
                            options),
            "");
  EXPECT_EQ(options.sweep.levels, (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(options.sweep.bot, "greedy");
  EXPECT_EQ(options.sweep.runs, 40);
  EXPECT_EQ(options.sweep.seed, 9u);
  EXPECT_EQ(options.threads, 8);
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(options.sweep.shard, (Shard{2, 5}));
  EXPECT_EQ(options.out, "o");
  EXPECT_TRUE(options.sweep.boosts);
  EXPECT_EQ(options.curve, "c.txt");
  EXPECT_EQ(options.assets, "a");
}

struct RefusalCase {
  std::vector<std::string> args;
  std::string error;
};

class SimOptionRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SimOptionRefusals, SayWhatIsWrong) {
  SimOptions options;
  EXPECT_EQ(ParseSimOptions(GetParam().args, options), GetParam().error);
}

// The bot names come from the program itself, so the expected messages follow when a bot is added.
const std::string kBots = fmt::format("{}", fmt::join(BotNames(), ", "));

const std::vector<std::string> kGood{"--levels", "1-3", "--bot", "greedy", "--runs", "2"};

// Adds arguments after a complete, valid command line, so the added part is the only cause of the
// refusal. A flag may thus appear twice, and the message has to be about the later value.
std::vector<std::string> With(std::vector<std::string> extra) {
  std::vector<std::string> args = kGood;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The first three cases each leave out one required flag. The others build on the valid line;
// 1-3,2 is refused because the range already holds level 2, and a lone --out because nothing
// follows it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SimOptionRefusals,
    ::testing::Values(
        RefusalCase{{"--bot", "greedy", "--runs", "2"}, "name the levels with --levels A-B"},
        RefusalCase{{"--levels", "1", "--runs", "2"}, "name the bot with --bot: " + kBots},
        RefusalCase{{"--levels", "1", "--bot", "greedy"}, "give the runs per level with --runs N"},
        RefusalCase{With({"--bot", "clever"}),
                    "--bot: no bot is called 'clever'; the bots are " + kBots},
        RefusalCase{With({"--runs", "0"}), "--runs needs a whole number from 1, not '0'"},
        RefusalCase{With({"--threads", "0"}),
                    "--threads needs a whole number from 1 to 1024, not '0'"},
        RefusalCase{With({"--shard", "4/3"}), "--shard needs K/M with K from 1 to M, not '4/3'"},
        RefusalCase{With({"--shard", "0/3"}), "--shard needs K/M with K from 1 to M, not '0/3'"},
        RefusalCase{With({"--seed", "-1"}), "--seed needs a whole number from 0, not '-1'"},
        RefusalCase{With({"--levels", "1-3,2"}), "--levels names level 2 twice"},
        RefusalCase{
            With({"--levels", "3-1"}),
            "--levels needs levels from 1 to 10000 as A-B or N, joined by commas, not '3-1'"},
        RefusalCase{
            With({"--levels", "1,,2"}),
            "--levels needs levels from 1 to 10000 as A-B or N, joined by commas, not '1,,2'"},
        RefusalCase{With({"--out"}), "--out needs a value"},
        RefusalCase{With({"--fast"}), "unknown argument '--fast'"}));

TEST(LevelList, IsWrittenAsItsShortestRanges) {
  EXPECT_EQ(LevelListText({1, 2, 3, 4, 5}), "1-5");
  // Neighbouring levels join into a range and a level without neighbours stands alone, so 5, 6, 7
  // become 5-7 between 2 and 9.
  EXPECT_EQ(LevelListText({2, 5, 6, 7, 9}), "2,5-7,9");
  EXPECT_EQ(LevelListText({}), "");
}

TEST(Sweep, ShardsSliceTheGamesByTheirIndexOverLevelsAndRuns) {
  Sweep sweep{
      .bot = "greedy", .seed = 1, .runs = 4, .levels = {1, 2}, .boosts = false, .shard = {2, 3}};
  // The first argument is the position in the level list from 0, not the level number, and runs
  // count from 1. Position 1, run 1 is therefore 1 * 4 + 0 = 4. Shard 2 of 3 takes the indexes
  // that leave 1 when divided by 3: 1 and 4 are in, 5 is not.
  EXPECT_EQ(sweep.GameIndex(1, 1), 4);
  EXPECT_TRUE(sweep.InShard(sweep.GameIndex(0, 2)));
  EXPECT_TRUE(sweep.InShard(sweep.GameIndex(1, 1)));
  EXPECT_FALSE(sweep.InShard(sweep.GameIndex(1, 2)));
}

TEST(SimMergeOptions, NeedsTheShardsAndKnowsOnlyOut) {
  SimMergeOptions options;
  EXPECT_EQ(ParseSimMergeOptions({"--out", "all", "a", "b"}, options), "");
  EXPECT_EQ(options.out, "all");
  EXPECT_EQ(options.shards, (std::vector<std::filesystem::path>{"a", "b"}));
  SimMergeOptions none;
  EXPECT_EQ(ParseSimMergeOptions({}, none),
            "name the shards' folders: sim-merge [--out DIR] SHARD_DIR...");
  // A flag that the sweep command takes is still unknown to the merge command.
  EXPECT_EQ(ParseSimMergeOptions({"--threads", "2", "a"}, none), "unknown argument '--threads'");
}

}  // namespace
}  // namespace m3
