#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// The flags every program of the game understands.
struct CommonOptions {
  std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
  std::optional<std::filesystem::path> assets;   // --assets DIR
  std::optional<uint64_t> seed;                  // --seed N
  bool log = false;                              // --log
  bool help = false;                             // --help
  bool version = false;                          // --version
};

struct ParsedCommandLine {
  CommonOptions options;
  std::vector<std::string> positional;
  std::string error;  // empty when the command line is good
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments);
std::vector<std::string_view> ArgumentsOf(int argc, char** argv);

// The lines of help for the common flags.
std::string CommonOptionsHelp();

// The desktop game's own flags, besides the common ones.
struct GameOptions {
  CommonOptions common;
  int windowWidth = 540;  // --window WxH
  int windowHeight = 960;
  bool fullscreen = false;                           // --fullscreen
  bool headless = false;                             // --headless
  std::optional<std::filesystem::path> screenshot;   // --screenshot FILE
  std::optional<std::filesystem::path> screenshots;  // --screenshots DIR
  std::optional<int> frames;                         // --frames N
  std::optional<int> benchFrames;                    // --bench-frames N
  double benchAfterSeconds = 0;                      // --bench-after SECONDS
  bool benchRedraw = false;                          // --bench-redraw
  std::optional<int> level;                          // --level N
  bool map = false;                                  // --map: past the main menu
  bool developerKeys = false;                        // --dev
  bool noHtmlAds = false;                            // --no-html-ads (web-view screens)
  // ad networks: --ads NETWORKS over the game's networks (checked when parsed)
  std::string ads;
  // replays: --replay FILE plays a recorded level in the window; --autoplay BOT (with --level)
  // lets a bot play the level through the pointer
  std::optional<std::filesystem::path> replay;
  std::string autoplay;
};

struct ParsedGameCommandLine {
  GameOptions options;
  std::string error;  // empty when the command line is good
};

ParsedGameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments);

// The lines of help for the game's own flags.
std::string GameOptionsHelp();

}  // namespace m3
