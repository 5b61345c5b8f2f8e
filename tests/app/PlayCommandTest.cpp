#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

struct PlayRun {
  int code;
  std::string out;
  std::string err;
};

PlayRun Play(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunPlay(args, out, err);
  return {code, out.str(), err.str()};
}

std::string WriteLevel(const test::TempFolder& folder, const std::string& text) {
  const std::string path = (folder.path() / "level.txt").string();
  std::ofstream(path) << text;
  return path;
}

TEST(PlayCommand, DumpsTheBuiltBoardAsJson) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, "SIZE 3/2\n00 24 13\n50 17 90\n");
  const PlayRun run = Play({"--level-file", path, "--seed", "7", "--dump"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\n"
            "  \"format\": \"match3-board/1\",\n"
            "  \"columns\": 3,\n"
            "  \"rows\": 2,\n"
            "  \"cells\": [\n"
            "    {\"col\": 0, \"row\": 0, \"kind\": \"NONE\", "
            "\"layers\": 0, \"piece\": null},\n"
            "    {\"col\": 1, \"row\": 0, \"kind\": \"SOLIDBLOCK\", "
            "\"layers\": 2, \"piece\": null},\n"
            "    {\"col\": 2, \"row\": 0, \"kind\": \"WIREBLOCK\", "
            "\"layers\": 1, \"piece\": null},\n"
            "    {\"col\": 0, \"row\": 1, \"kind\": \"BLOCK\", "
            "\"layers\": 2, \"piece\": null},\n"
            "    {\"col\": 1, \"row\": 1, \"kind\": \"THRIVING\", "
            "\"layers\": 1, \"piece\": null},\n"
            "    {\"col\": 2, \"row\": 1, \"kind\": \"EMPTY\", "
            "\"layers\": 0, \"piece\": null}\n"
            "  ]\n"
            "}\n");
  EXPECT_TRUE(run.err.empty());
}

TEST(PlayCommand, RefusesMalformedAndMissingFilesWithTheirProblems) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, "SIZE 2/1\n10 1\n");
  const PlayRun malformed = Play({"--level-file", path, "--dump"});
  EXPECT_EQ(malformed.code, 1);
  EXPECT_TRUE(malformed.out.empty());
  EXPECT_NE(malformed.err.find(path + ":2: "), std::string::npos) << malformed.err;

  const std::string missing = (folder.path() / "none.txt").string();
  const PlayRun unreadable = Play({"--level-file", missing, "--dump"});
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_EQ(unreadable.err, missing + ": cannot be read\n");
}

TEST(PlayCommand, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--dump"},
      {"--level-file", "x.txt"},
      {"--level-file"},
      {"--level-file", "x.txt", "--seed", "abc", "--dump"},
      {"--level-file", "x.txt", "--dump", "--moves"},
  };
  for (const auto& args : cases) {
    const PlayRun run = Play(args);
    EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.err.rfind("play: ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace m3
