/*
 * Calls RunAnalytics in-process with string streams for output and errors, and compares exit code
 * and text exactly with what fixture files beside this source should give. The codes are 0 for a
 * clean read, 1 when a line or file had a problem and 2 for wrong usage. The last test leaves the
 * command out and sends one event through the JSON writer and the line reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnalyticsCommand.h"
#include "app/AnalyticsLine.h"
#include "platform/analytics/AnalyticsJson.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

// Built from the path the compiler saw, so the source tree must still be there when the tests run.
const fs::path kFixtures = (fs::path(__FILE__).parent_path() / "analytics").lexically_normal();

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

CommandRun Analytics(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunAnalytics(args, out, err);
  return {code, out.str(), err.str()};
}

// Two sessions of one player over a rotated file: level 1 lost then won, level 2 lost twice
// (across the rotation and the sessions) then won, level 4 won at once; a rewarded video and its
// lives on the map.
TEST(AnalyticsCommandTest, PrintsTheFunnelOfARotatedFolderOldestFileFirst) {
  const CommandRun run = Analytics({(kFixtures / "recorded").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Attempts per win for level 2 is three starts over one win, 3.00. The map has no wins to divide
  // by and shows a dash, and level 3, which was not played, gets no row.
  EXPECT_EQ(run.out,
            "level   started    won   lost   attempts/win   ads  rewards\n"
            "1             2      1      1           2.00     0        0\n"
            "2             3      1      2           3.00     2        1\n"
            "4             1      1      0           1.00     1        0\n"
            "map           0      0      0              -     1        1\n");
}

TEST(AnalyticsCommandTest, PrintsTheSameFunnelAsJson) {
  // Here the two files are named one by one, older first, where the table test passes their
  // folder; the counts must agree. The mean is printed as a plain number, 2 and not 2.00.
  const CommandRun run =
      Analytics({"--json", (kFixtures / "recorded" / "analytics.1.jsonl").string(),
                 (kFixtures / "recorded" / "analytics.jsonl").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\n"
            "  \"levels\": [\n"
            "    {\"level\": 1, \"started\": 2, \"won\": 1, \"lost\": 1, \"meanAttemptsToWin\": 2, "
            "\"adsShown\": 0, \"rewardsGranted\": 0},\n"
            "    {\"level\": 2, \"started\": 3, \"won\": 1, \"lost\": 2, \"meanAttemptsToWin\": 3, "
            "\"adsShown\": 2, \"rewardsGranted\": 1},\n"
            "    {\"level\": 4, \"started\": 1, \"won\": 1, \"lost\": 0, \"meanAttemptsToWin\": 1, "
            "\"adsShown\": 1, \"rewardsGranted\": 0}\n"
            "  ],\n"
            "  \"map\": {\"adsShown\": 1, \"rewardsGranted\": 1},\n"
            "  \"problems\": 0\n"
            "}\n");
}

// Three bad lines and one unreadable file make the four problems. Messages come in the order of
// the arguments, with the line number after the path, and the good lines of the bad file are still
// counted.
TEST(AnalyticsCommandTest, NamesEachBadLineAndMissingFileAndCountsTheRest) {
  const std::string malformed = (kFixtures / "malformed" / "analytics.jsonl").string();
  const std::string missing = (kFixtures / "no-such-file.jsonl").string();
  const CommandRun run = Analytics({"--json", malformed, missing});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, malformed + ":2: not an analytics event: expected '{' at character 1\n" +
                         malformed + ":3: not an analytics event: no \"event\" at character 32\n" +
                         malformed +
                         ":6: not an analytics event: an unterminated text at character 47\n" +
                         missing + ": cannot be read\n");
  EXPECT_NE(run.out.find("{\"level\": 3, \"started\": 1, \"won\": 1, \"lost\": 0, "
                         "\"meanAttemptsToWin\": 1,"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"problems\": 4"), std::string::npos) << run.out;
}

TEST(AnalyticsCommandTest, WithoutAFileOrWithAnUnknownFlagItIsAUsageError) {
  EXPECT_EQ(Analytics({}).code, 2);
  EXPECT_EQ(Analytics({"--json"}).code, 2);
  EXPECT_EQ(Analytics({"--table", (kFixtures / "recorded").string()}).code, 2);
}

// The text holds what JSON has to escape (quote, newline, backslash, tab, a control character) and
// UTF-8 of two and three bytes. The keys must also keep their types, so -7 returns as a whole
// number and 2.5 as a real.
TEST(AnalyticsLineTest, ReadsBackWhatTheSinkWrites) {
  const AnalyticsEvent written{
      .name = "Odd \"name\"",
      .keys = {{"text", std::string("line\nbreak \\ tab\t \xC3\xA9 \xE2\x98\x85 \x01")},
               {"whole", int64_t{-7}},
               {"real", 2.5},
               {"flag", false}},
      .level = 12,
      .time = 3.25};
  AnalyticsLine read;
  std::string error;
  ASSERT_TRUE(ReadAnalyticsLine(AnalyticsJsonLine(written, "session \xE2\x98\x85"), read, error))
      << error;
  EXPECT_EQ(read.event.name, written.name);
  EXPECT_EQ(read.event.keys, written.keys);
  EXPECT_EQ(read.event.level, 12);
  EXPECT_DOUBLE_EQ(read.event.time, 3.25);
  EXPECT_EQ(read.session, "session \xE2\x98\x85");
}

}  // namespace
}  // namespace m3
