#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Device.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

struct GameRun {
  int status = -1;
  std::string printed;
};

// `match3 --level 1` on the given level file, in a folder of its own.
GameRun PlayLevelOne(const test::TempFolder& folder, const std::string& level) {
  std::filesystem::create_directories(folder.path() / "assets" / "Levels");
  std::ofstream(folder.path() / "assets" / "Levels" / "1.txt") << level;
  const auto output = folder.path() / "output.txt";
  // Refused before any window opens, so no display is needed.
  const std::string command = fmt::format(
      "SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '{}' --assets '{}' --data-dir '{}' "
      "--level 1 --frames 1 >'{}' 2>&1",
      MATCH3_GAME_PROGRAM, (folder.path() / "assets").string(), (folder.path() / "data").string(),
      output.string());
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(output).value_or("")};
}

// Played at once it would have been built from the last good level's fields: one colour, a
// limit that overflows.
TEST(DesktopLevelFlag, ALevelOutsideWhatTheGamePlaysIsRefusedWithItsProblems) {
  test::TempFolder folder;
  const GameRun run = PlayLevelOne(folder, "MODE 0\nSIZE 5/4\nLIMIT 1/2147483647\nSTARS 1/2/3\n");
  EXPECT_EQ(run.status, 1) << run.printed;
  EXPECT_NE(run.printed.find("match3: Levels/1: no COLOR LIMIT line: every level gives its number "
                             "of colours, 3 to 6\nmatch3: Levels/1:3: LIMIT 1/2147483647: a timed "
                             "level has 1 to 600 seconds\n"),
            std::string::npos)
      << run.printed;
}

}  // namespace
}  // namespace m3
