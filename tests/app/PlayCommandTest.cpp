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

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Three rows over four columns; moving (1, 0) down makes the line 0 0 0 in row 1.
constexpr const char* kLevel =
    "LIMIT 0/20\nCOLOR LIMIT 6\nSIZE 4/3\n10 10 10 10\n10 10 10 10\n10 10 10 14\n";
constexpr const char* kLayout = "2 0 3 4/0 1 0 3/3 4 5 .";

TEST(PlayCommand, DumpsTheFilledBoardWithTheLaidPieces) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kLevel);
  const PlayRun run =
      Play({"--level-file", path, "--seed", "7", "--board", "2 0 3 4/0 1h 0 3/3 B J .", "--dump"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "\"format\": \"match3-play/1\""));
  EXPECT_TRUE(Has(run.out, "\"limitType\": \"MOVES\",\n  \"Limit\": 20,\n  \"moveID\": 0"));
  EXPECT_TRUE(Has(run.out, "\"columns\": 4,\n  \"rows\": 3"));
  EXPECT_TRUE(Has(run.out,
                  "{\"col\": 1, \"row\": 1, \"kind\": \"EMPTY\", \"layers\": 0, \"piece\": "
                  "{\"colour\": 1, \"type\": \"HORIZONTAL_STRIPPED\", \"nextType\": \"NONE\"}}"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "{\"colour\": 555, \"type\": \"BOMB\""));
  EXPECT_TRUE(Has(run.out, "{\"colour\": 1002, \"type\": \"INGREDIENT\""));
  EXPECT_TRUE(
      Has(run.out,
          "{\"col\": 3, \"row\": 2, \"kind\": \"SOLIDBLOCK\", \"layers\": 1, \"piece\": null}"));
  EXPECT_TRUE(run.err.empty());
}

TEST(PlayCommand, SwapsAreRealDragsThatCountOnlyWhenAccepted) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kLevel);
  const PlayRun run = Play({"--level-file", path, "--board", kLayout, "--check-invariants",
                            "--swap", "0,0,right", "--swap", "1,0,down"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The first swap makes no line and slides back; the second clears row 1 and settles.
  EXPECT_TRUE(Has(run.out,
                  "{\"col\": 0, \"row\": 0, \"direction\": \"right\", \"accepted\": false, "
                  "\"cascadeSteps\": 0, \"steps\": [], \"invariants\": []}"))
      << run.out;
  EXPECT_TRUE(
      Has(run.out, "{\"col\": 1, \"row\": 0, \"direction\": \"down\", \"accepted\": true, "));
  EXPECT_TRUE(Has(run.out, "\"steps\": [[{\"colour\": 0, \"cells\": [[0, 1], [1, 1], [2, 1]]}]"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "\"Limit\": 19,\n  \"moveID\": 1"));
  EXPECT_FALSE(Has(run.out, "\"invariants\": [\""));
}

TEST(PlayCommand, RefusesMalformedAndMissingFilesWithTheirProblems) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, "SIZE 2/1\n10 1\n");
  const PlayRun malformed = Play({"--level-file", path});
  EXPECT_EQ(malformed.code, 1);
  EXPECT_TRUE(malformed.out.empty());
  EXPECT_NE(malformed.err.find(path + ":2: "), std::string::npos) << malformed.err;

  const std::string missing = (folder.path() / "none.txt").string();
  const PlayRun unreadable = Play({"--level-file", missing});
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_EQ(unreadable.err, missing + ": cannot be read\n");
}

TEST(PlayCommand, UsageErrorsExitWithTwo) {
  test::TempFolder folder;
  const std::string level = WriteLevel(folder, kLevel);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--dump"},
      {"--level-file"},
      {"--level-file", level, "--seed", "abc"},
      {"--level-file", level, "--moves"},
      {"--level-file", level, "--swap", "1,2"},
      {"--level-file", level, "--swap", "1,2,north"},
      {"--level-file", level, "--swap", "-1,2,up"},
      {"--level-file", level, "--swap", "4,0,up"},
      {"--level-file", level, "--board", "0 1 x"},
      {"--level-file", level, "--board", "0 1/2"},
      {"--level-file", level, "--board", "0 1 2"},
      {"--level-file", level, "--board", "0 1 2 3/0 1 2 3/0 1 2 3"},
  };
  for (const auto& args : cases) {
    const PlayRun run = Play(args);
    EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.err.rfind("play: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace m3
