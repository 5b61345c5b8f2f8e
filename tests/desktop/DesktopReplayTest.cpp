#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/GameProcess.h"
#include "desktop/GameWindowTest.h"
#include "platform/Device.h"
#include "replay/RecordedLevel.h"
#include "replay/ReplayFile.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int status = -1;
  std::string printed;  // standard output
  std::string errors;   // standard error
};

CommandRun RunCommand(const std::string& command, const fs::path& folder, const std::string& name) {
  const fs::path out = folder / (name + ".out");
  const fs::path err = folder / (name + ".err");
  const int status =
      std::system(fmt::format("{} >'{}' 2>'{}'", command, out.string(), err.string()).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out).value_or(""),
          ReadWholeFile(err).value_or("")};
}

// The one replay file the game wrote into the data folder.
std::optional<fs::path> OnlyReplay(const fs::path& data) {
  std::optional<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(data / "replays", error)) {
    if (entry.path().extension() != kReplayExtension || found) return std::nullopt;
    found = entry.path();
  }
  return found;
}

std::string ResultJson(const ReplayResult& result) {
  return fmt::format(R"("result":"{}","score":{},"stars":{},"frames":{})", result.result,
                     result.score, result.stars, result.frame);
}

// The bot plays the level in the window through the pointer; the game quits after the result.
// The recording it leaves replays headless to the same result, score, stars and frame. `ads` is
// the game's ad flag; without one the networks fill, and their answers are in the recording.
void PlayInTheWindowAndReplayHeadless(int level, const std::string& ads = test::kNoAds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1"))
    GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  test::TempFolder folder;
  const fs::path data = folder.path() / "data";
  const CommandRun game = RunCommand(
      fmt::format("{} '{}' --window {}x{} --data-dir '{}' --level {} --autoplay greedy {} --log",
                  test::kGameUnderVirtualDisplay, MATCH3_GAME_PROGRAM, test::kWidth, test::kHeight,
                  data.string(), level, ads),
      folder.path(), "game");
  ASSERT_EQ(game.status, 0) << game.errors;
  const auto file = OnlyReplay(data);
  ASSERT_TRUE(file) << game.errors;
  const Replay replay = ReadReplayFile(*file);
  ASSERT_FALSE(replay.HasProblems()) << FormatReplayProblem(file->string(), replay.problems[0]);
  ASSERT_TRUE(replay.result) << "the bot's game in the window came to no result";
  if (ads.empty()) {
    const bool answered = std::any_of(
        replay.frames.begin(), replay.frames.end(),
        [](const ReplayFrame& frame) { return frame.frame > 0 && !frame.calls.empty(); });
    EXPECT_TRUE(answered) << "the networks answered nothing in the level";
  }

  const CommandRun replayed =
      RunCommand(fmt::format("ASAN_OPTIONS=detect_leaks=0 '{}' replay '{}' "
                             "--assets '{}'",
                             MATCH3_CLI_PROGRAM, file->string(), test::kAssets.string()),
                 folder.path(), "replay");
  EXPECT_EQ(replayed.status, 0) << replayed.errors;
  const std::string recorded = ResultJson(*replay.result);
  EXPECT_EQ(replayed.printed, fmt::format(R"({{"level":{},{},"recorded":{{{}}}}})"
                                          "\n",
                                          level, recorded, recorded))
      << replayed.errors;
}

class DesktopReplayTest : public testing::TestWithParam<int> {};

TEST_P(DesktopReplayTest, ABotsGameInTheWindowReplaysHeadlessToItsResult) {
  PlayInTheWindowAndReplayHeadless(GetParam());
}

// A moves level and a timed one, each in minutes under the sanitizers; the sweep plays them all.
INSTANTIATE_TEST_SUITE_P(Levels, DesktopReplayTest, testing::Values(1, 11));

TEST(DesktopReplay, ALevelWhereTheAdsFillReplaysHeadlessWithTheirAnswers) {
  PlayInTheWindowAndReplayHeadless(1, "");
}

class DesktopReplaySweep : public testing::TestWithParam<int> {};

TEST_P(DesktopReplaySweep, EveryShippedLevelPlayedInTheWindowReplaysHeadless) {
  PlayInTheWindowAndReplayHeadless(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, DesktopReplaySweep, testing::Range(1, 31));

// The window plays a recording at its pace, to its result, on a store of its own: the player's
// is never touched, and the playback is not recorded again. The level ends soon: the developer
// key L leaves it one move, and once the bot has played it, the bot gives up the offer.
TEST(DesktopReplay, TheWindowPlaysARecordingToItsResultLeavingTheStoreAlone) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1"))
    GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  test::TempFolder folder;
  fs::path file;
  {
    test::RecordedLevel level(2, folder.path() / "recorded", {.developerKeys = true});
    for (int i = 0; i < test::kMostRecordedFrames && !level.InPlay(); ++i)
      level.Frame();
    level.Press(Key::L);
    ASSERT_TRUE(level.Play());
    file = level.Finish();
  }
  const Replay replay = ReadReplayFile(file);
  ASSERT_TRUE(replay.result);
  ASSERT_EQ(replay.result->result, "GameOver");
  const fs::path data = folder.path() / "data";
  const CommandRun game =
      RunCommand(fmt::format("{} '{}' --data-dir '{}' --replay '{}' --frames {}",
                             test::kGameUnderVirtualDisplay, MATCH3_GAME_PROGRAM, data.string(),
                             file.string(), replay.result->frame + 1),
                 folder.path(), "game");
  ASSERT_EQ(game.status, 0) << game.errors;
  const std::string won =
      fmt::format("the level was {} with {} points and {} stars at frame {}",
                  replay.result->result == "Win" ? "won" : "lost", replay.result->score,
                  replay.result->stars, replay.result->frame);
  EXPECT_EQ(game.printed, fmt::format("match3: replayed {}; recorded: {}\n", won, won))
      << game.errors;
  EXPECT_FALSE(test::StoredInt(data / "progress.db", "OpenLevel"));
  EXPECT_FALSE(fs::exists(data / "replays"));
}

TEST(DesktopReplay, TheWindowRefusesABadRecordingBeforeItOpens) {
  test::TempFolder folder;
  const fs::path file = folder.path() / "bad.replay";
  std::ofstream(file) << kReplayFirstLine
                      << "\nlevel 1\nlevel-hash 0000000000000000\nseed 1\n"
                         "area 540 960\nframe 0 delta 0\n";
  const CommandRun game = RunCommand(
      fmt::format("SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir '{}' "
                  "--replay '{}' --assets '{}'",
                  MATCH3_GAME_PROGRAM, (folder.path() / "data").string(), file.string(),
                  test::kAssets.string()),
      folder.path(), "game");
  EXPECT_EQ(game.status, 1);
  EXPECT_NE(game.errors.find("the level file Levels/1.txt changed since the recording"),
            std::string::npos)
      << game.errors;
}

}  // namespace
}  // namespace m3
