/*
 * Runs the sim-report command in process and checks its exit code, its two output streams and the
 * files it leaves. The fixtures are copied into a temporary folder first, since the command writes
 * report.html into the first folder it is given. Exit code 0 means the report was written, 1 that
 * a sim could not be read, 2 that the arguments were wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Device.h"
#include "report/ReportFixtures.h"
#include "report/SimReportCommand.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

CommandRun SimReport(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunSimReport(args, out, err);
  return {code, out.str(), err.str()};
}

class SimReportCommandTest : public testing::Test {
 protected:
  SimReportCommandTest() {
    fs::copy(test::kReportFixtures, folder_.path(), fs::copy_options::recursive);
  }
  std::string Sim(std::string_view name) const { return (folder_.path() / name).string(); }

  test::TempFolder folder_;
};

TEST_F(SimReportCommandTest, WritesTheReportOfEverySimIntoTheFirstFolder) {
  const CommandRun run = SimReport({Sim("goal"), Sim("random")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const fs::path report = folder_.path() / "goal" / "report.html";
  EXPECT_EQ(run.out, "wrote " + report.string() + "\n");
  const std::optional<std::string> page = ReadWholeFile(report);
  ASSERT_TRUE(page);
  EXPECT_THAT(*page, HasSubstr("random"));
  EXPECT_THAT(*page, HasSubstr("played in 3.2 s on 4 threads"));
  EXPECT_FALSE(fs::exists(folder_.path() / "random" / "report.html"));
  // No partly written page may stay beside the finished one.
  EXPECT_FALSE(fs::exists(folder_.path() / "goal" / "report.html.partial"));
}

// The good folder comes first and the bad one second, so the old report survives only if the
// command reads both sims before it writes.
TEST_F(SimReportCommandTest, AMissingOrMalformedSimWritesNothing) {
  std::ofstream(folder_.path() / "goal" / "report.html") << "the last report";
  fs::create_directory(folder_.path() / "empty");
  // Appending keeps the fixture's text and adds one brace after its end. The expected position
  // follows the length of that file and moves when the fixture changes.
  std::ofstream(folder_.path() / "random" / "sim.json", std::ios::app) << "}";
  struct Case {
    std::string folder;
    std::string error;
  };
  const Case cases[] = {
      {Sim("empty"), Sim("empty") + "/sim.json: cannot be read\n"},
      {Sim("random"), Sim("random") + "/sim.json: text after the value at character 2516\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = SimReport({Sim("goal"), c.folder});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
    // A missing file gives an empty optional, which fails this comparison too.
    EXPECT_EQ(ReadWholeFile(folder_.path() / "goal" / "report.html"), "the last report");
  }
}

TEST(SimReportCommandUsageTest, WithoutAFolderOrWithAFlagItIsAUsageError) {
  EXPECT_EQ(SimReport({}).code, 2);
  const CommandRun flagged = SimReport({"--curve", "assets/LevelCurve.txt", "runs"});
  EXPECT_EQ(flagged.code, 2);
  EXPECT_EQ(flagged.err, "match3-cli sim-report: unknown flag '--curve'\n");
}

}  // namespace
}  // namespace m3
