#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/Device.h"
#include "platform/analytics/AnalyticsFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The game in a window in memory writes its events into its data folder, in a session named
// after its start.
TEST(DesktopAnalytics, TheGameAppendsALevelsStartFirstToTheAnalyticsFileOfItsDataFolder) {
  test::TempFolder folder;
  const std::string command = fmt::format(
      "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir '{}' --level 1 --frames 30 >/dev/null 2>&1",
      MATCH3_GAME_PROGRAM, folder.path().string());
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto lines = ReadWholeFile(folder.path() / AnalyticsFile::kFileName);
  ASSERT_TRUE(lines);
  static const std::regex start(
      R"(\{"event":"LevelStart","keys":\{"number":1\},"level":1,)"
      R"("session":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z","time":[0-9.]+\}\n)");
  // The first line; the level's banner may follow.
  EXPECT_TRUE(std::regex_match(lines->substr(0, lines->find('\n') + 1), start)) << *lines;
}

}  // namespace
}  // namespace m3
