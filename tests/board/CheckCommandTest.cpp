#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckCommand.h"
#include "board/LevelFile.h"
#include "board/LevelFileFields.h"
#include "board/LevelRanges.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGoodLevel =
    "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n10 10 10\n10 10 10\n";

struct CheckCase {
  const char* name;
  std::vector<std::string> paths;  // inside the fixture's folder
  int status;
  std::string out;
  std::string err;
};

// A folder of levels as a designer leaves it: good and bad files, named so that plain name order
// and level order differ, and things that are not level files.
class CheckCommandTest : public testing::Test {
 protected:
  CheckCommandTest() {
    fs::create_directories(folder_ / "levels" / "old.txt");
    fs::create_directories(folder_ / "empty");
    fs::create_directories(folder_ / "limit");
    Write("levels/2.txt", kGoodLevel);
    Write("levels/10.txt", "SIZE 2/2\nCOLOR LIMIT 9\n");
    Write("levels/9.txt", "SIZE 2/1\n10 10 10\n");
    Write("levels/extra.txt", kGoodLevel);
    Write("levels/notes.md", "not a level");
    Write("levels/3.txt", std::string("\xEF\xBB\xBF") + kGoodLevel);
    // The largest a level file may be, made of blank lines after a good level, and a byte more.
    const std::string good = kGoodLevel;
    Write("limit/1.txt", good + std::string(kLargestLevelFile - good.size(), '\n'));
    Write("limit/2.txt", good + std::string(kLargestLevelFile + 1 - good.size(), '\n'));
    std::string junk = kGoodLevel;
    for (int i = 0; i < 50; ++i)
      junk += "COLOUR\n";
    Write("junk.txt", junk);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  // The first twenty of the fifty unknown keys, then the count of the rest.
  std::string Junk() const {
    std::string lines;
    for (int line = 8; line < 28; ++line)
      lines +=
          (folder_ / "junk.txt").string() + ":" + std::to_string(line) + ": unknown key 'COLOUR'\n";
    return lines + (folder_ / "junk.txt").string() + ": 30 more problems not shown\n";
  }

  test::TempFolder temp_;
  const fs::path folder_ = temp_.path();
};

TEST_F(CheckCommandTest, PrintsEveryProblemAndASummary) {
  const std::string levels = (folder_ / "levels").string();
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string empty = (folder_ / "empty").string();
  const std::vector<CheckCase> cases = {
      {"a folder, in level order",
       {"levels"},
       1,
       levels + "/9.txt:2: grid row has 3 cells, past the last column (SIZE gives 2)\n" + levels +
           "/10.txt:2: COLOR LIMIT 9 is outside 3 to 6 colours\n" +
           "checked 5 files: 3 good, 2 malformed\n",
       ""},
      {"a file at the size limit, and one past it",
       {"limit"},
       1,
       (folder_ / "limit" / "2.txt").string() +
           ": the file has 65537 bytes, more than the 65536 a level file may have; it is not "
           "read\nchecked 2 files: 1 good, 1 malformed\n",
       ""},
      {"at most twenty problems a file",
       {"junk.txt", "levels/2.txt"},
       1,
       Junk() + "checked 2 files: 1 good, 1 malformed\n",
       ""},
      {"good files",
       {"levels/2.txt", "levels/extra.txt"},
       0,
       "checked 2 files: 2 good, 0 malformed\n",
       ""},
      {"an unreadable file",
       {"levels/2.txt", "missing.txt"},
       1,
       "checked 2 files: 1 good, 0 malformed, 1 unreadable\n",
       missing + ": cannot be read\n"},
      {"a folder without levels",
       {"empty"},
       1,
       "checked 0 files: 0 good, 0 malformed\n",
       empty + ": no level files (*.txt) in this folder\n"},
      {"nothing to check", {}, 2, "", "check: name the level files or folders to check\n"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> paths;
    for (const std::string& path : c.paths)
      paths.push_back((folder_ / path).string());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLevelCheck(paths, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

// The test's own place in the source tree finds the shipped content, wherever the build is.
const fs::path kShippedLevels = fs::path(__FILE__).parent_path() / "../../assets/Levels";

TEST(ShippedLevelsTest, EveryLevelPassesTheCheckAndApplies) {
  ASSERT_TRUE(fs::is_directory(kShippedLevels)) << kShippedLevels;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunLevelCheck({kShippedLevels.string()}, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(err.str(), "");

  for (const auto& entry : fs::directory_iterator(kShippedLevels)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    LevelFileFields fields;
    EXPECT_TRUE(ApplyLevelFile(ReadLevelFile(text), fields));
    EXPECT_GE(fields.star1, 1);  // a level is only won at the first star
  }
}

}  // namespace
}  // namespace m3
