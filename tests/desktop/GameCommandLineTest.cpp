/*
 * Checks how the game's command line becomes options or an error text. Tables of argument lists go
 * through ParseGameCommandLine: accepted lines must leave the error empty and match the expected
 * options field by field, refused lines must give an error containing a given fragment. The last
 * test hands one of the game's flags to ParseCommandLine, which must not know it.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace m3 {
namespace {

// The defaults are what the parser must give when a flag is absent, so a row names only what its
// arguments change. Designated initializers must follow the order of declaration: a field moved
// here breaks the rows that name it.
struct GoodCase {
  std::vector<std::string_view> arguments;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::optional<int> frames = {};
  std::optional<int> benchFrames = {};
  std::optional<std::filesystem::path> screenshot = {};
  bool developerKeys = false;
};

// Besides plain use, the rows cover a capital X in the size, the smallest and largest side
// (64x16384), and --screenshot beside either kind of frame count.
TEST(GameCommandLineTest, ReadsGoodCommandLines) {
  const std::vector<GoodCase> cases = {
      {.arguments = {}},
      {.arguments = {"--window", "720x1280"}, .width = 720, .height = 1280},
      {.arguments = {"--window", "800X600", "--fullscreen"},
       .width = 800,
       .height = 600,
       .fullscreen = true},
      {.arguments = {"--screenshot", "shot.png", "--frames", "5"},
       .frames = 5,
       .screenshot = "shot.png"},
      {.arguments = {"--bench-frames", "600", "--window", "64x16384"},
       .width = 64,
       .height = 16384,
       .benchFrames = 600},
      {.arguments = {"--screenshot", "a.png", "--bench-frames", "1"},
       .benchFrames = 1,
       .screenshot = "a.png"},
      {.arguments = {"--dev", "--fullscreen"}, .fullscreen = true, .developerKeys = true},
  };
  for (const GoodCase& good : cases) {
    const auto parsed = ParseGameCommandLine(good.arguments);
    SCOPED_TRACE(good.arguments.empty() ? "(none)" : std::string(good.arguments.front()));
    // A refused row ends the whole test here, so the rows after it go unchecked until it is
    // mended.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.windowWidth, good.width);
    EXPECT_EQ(parsed.options.windowHeight, good.height);
    EXPECT_EQ(parsed.options.fullscreen, good.fullscreen);
    // Two empty optionals compare equal, so a row without a frame count also proves that none was
    // set.
    EXPECT_EQ(parsed.options.frames, good.frames);
    EXPECT_EQ(parsed.options.benchFrames, good.benchFrames);
    EXPECT_EQ(parsed.options.screenshot, good.screenshot);
    EXPECT_EQ(parsed.options.developerKeys, good.developerKeys);
  }
}

TEST(GameCommandLineTest, ReadsTheCommonFlagsAmongTheGamesOwn) {
  // Flags that take a value are mixed with flags that take none. "42" and "saves" must be consumed
  // by the flag before them, or they would be refused as stray arguments, as 'level1' is below.
  const std::vector<std::string_view> arguments = {
      "--seed", "42", "--log", "--fullscreen", "--data-dir", "saves", "--version", "--headless"};
  const auto parsed = ParseGameCommandLine(arguments);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.common.seed, 42u);
  EXPECT_TRUE(parsed.options.common.log);
  EXPECT_TRUE(parsed.options.common.version);
  EXPECT_EQ(parsed.options.common.dataDir, std::filesystem::path("saves"));
  EXPECT_TRUE(parsed.options.fullscreen);
  EXPECT_TRUE(parsed.options.headless);
  // No --level was given above, so none may be reported.
  EXPECT_FALSE(parsed.options.level);
  EXPECT_EQ(ParseGameCommandLine(std::vector<std::string_view>{"--level", "12"}).options.level, 12);
  EXPECT_TRUE(ParseGameCommandLine(std::vector<std::string_view>{"--map"}).options.map);
  // replays
  EXPECT_EQ(
      ParseGameCommandLine(std::vector<std::string_view>{"--replay", "a.replay"}).options.replay,
      std::filesystem::path("a.replay"));
  // --autoplay is tried together with --level because it is refused alone.
  EXPECT_EQ(
      ParseGameCommandLine(std::vector<std::string_view>{"--level", "3", "--autoplay", "greedy"})
          .options.autoplay,
      "greedy");
}

// A flag's first row tends to hold the start of its message, later ones just the quoted value that
// shows what was rejected. Sizes 63 and 16385 lie one step outside the accepted range, a missing
// value is quoted as '', and flags that exclude each other are given in differing orders.
TEST(GameCommandLineTest, RefusesBadCommandLinesSayingWhy) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> cases = {
      {{"--window"}, "--window needs a size like 540x960"},
      {{"--window", "540"}, "not '540'"},
      {{"--window", "540x"}, "not '540x'"},
      {{"--window", "x960"}, "not 'x960'"},
      {{"--window", "63x960"}, "each side 64 to 16384"},
      {{"--window", "540x16385"}, "not '540x16385'"},
      {{"--window", "540x960x2"}, "not '540x960x2'"},
      {{"--window", "-540x960"}, "not '-540x960'"},
      {{"--frames", "0"}, "--frames needs a number of frames from 1 to 1000000, not '0'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--bench-frames", "ten"}, "--bench-frames needs a number of frames"},
      {{"--bench-frames"}, "not ''"},
      {{"--screenshot"}, "--screenshot needs a file"},
      {{"--screenshot", ""}, "--screenshot needs a file"},
      {{"--frames", "3", "--bench-frames", "3"}, "--frames and --bench-frames do not go together"},
      {{"--headless", "--screenshot", "a.png"}, "--headless opens no window"},
      {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--fulscreen"}, "unknown flag '--fulscreen'"},
      {{"level1"}, "unexpected argument 'level1'"},
      {{"--screenshots"}, "--screenshots needs a folder"},
      {{"--screenshots", "shots", "--headless"}, "--headless opens no window"},
      {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
      {{"--level"}, "not ''"},
      {{"--level", "2", "--headless"}, "--headless runs the demo"},
      {{"--headless", "--map"}, "--headless runs the demo: it does not go with --map"},
      {{"--map", "--level", "3"}, "--level and --map do not go together"},
      {{"--headless", "--dev"}, "--headless runs the demo: it does not go with --dev"},
      {{"--devel"}, "unknown flag '--devel'"},
      // replays
      {{"--replay"}, "--replay needs a replay file"},
      {{"--replay", ""}, "--replay needs a replay file"},
      {{"--replay", "a.replay", "--level", "2"},
       "--replay plays the recorded level: it does not "
       "go with --level"},
      {{"--map", "--replay", "a.replay"}, "it does not go with --map"},
      {{"--replay", "a.replay", "--headless"}, "it does not go with --headless"},
      {{"--autoplay", "greedy"}, "--autoplay goes with --level"},
      {{"--level", "1", "--autoplay", "clever"},
       "--autoplay needs a bot (search, random, greedy, goal, lookahead)"},
      {{"--level", "1", "--autoplay"}, "not ''"},
  };
  for (const auto& [arguments, error] : cases) {
    // Every row needs at least one argument, since front() is called unguarded. Many rows share a
    // first flag, so the full error printed below helps tell them apart.
    SCOPED_TRACE(std::string(arguments.front()));
    // The fragment may stand anywhere in the message. A line wrongly accepted fails too: its error
    // is empty, and no fragment is found in it.
    EXPECT_NE(ParseGameCommandLine(arguments).error.find(error), std::string::npos)
        << ParseGameCommandLine(arguments).error;
  }
}

// The value is one the game accepts, so the refusal can only come from the flag itself.
TEST(GameCommandLineTest, ToolsRefuseTheGamesOwnFlags) {
  const std::vector<std::string_view> arguments = {"--window", "540x960"};
  EXPECT_EQ(ParseCommandLine(arguments).error, "unknown flag '--window'");
}

}  // namespace
}  // namespace m3
