#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/OutsideCall.h"
#include "platform/Store.h"

namespace m3 {

// The first line of every replay file; a file of another version is refused.
inline constexpr std::string_view kReplayFirstLine = "match3 replay 2";
inline constexpr std::string_view kReplayExtension = ".replay";
// A recording writes a line at least this often, so a file cut short by a crash reaches within
// this many frames of it; its replay plays on as far past its last line.
inline constexpr int64_t kReplayTickFrames = 30;

// One reason a replay file is refused. Line 0 stands for the file as a whole.
struct ReplayProblem {
  int line = 0;
  std::string message;

  friend bool operator==(const ReplayProblem&, const ReplayProblem&) = default;
};

// "where:line: message", or "where: message" for line 0.
std::string FormatReplayProblem(std::string_view where, const ReplayProblem& problem);

// What a frame of the level took in from outside, counted from the anchor's frame (0): the
// level's start.
struct ReplayFrame {
  int64_t frame = 0;
  std::optional<double> delta;       // when it differs from the frame before
  std::optional<float> bottomInset;  // when it changed before this frame
  std::vector<bool> pauses;          // the application paused (true) or resumed before it
  std::vector<InputEvent> input;     // in the order the frame took them in
  std::vector<OutsideCall> calls;    // from other threads, in the order it ran them
  bool tick = false;                 // a line only to say the game got this far

  friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

// How the recorded level ended: its result, or the game stopped recording it first.
struct ReplayResult {
  std::string result;  // "Win" or "GameOver"
  int score = 0;
  int stars = 0;
  int64_t frame = 0;

  friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

// What the game stopped with: "quit" (the game ended) or "left" (the level was left for the map
// or another level) before a result.
struct ReplayStop {
  std::string reason;
  int64_t frame = 0;

  friend bool operator==(const ReplayStop&, const ReplayStop&) = default;
};

struct ReplayHeader {
  int level = 0;
  uint64_t levelHash = 0;  // LevelFileHash of the level file's bytes
  uint64_t seed = 0;       // the random source's at the anchor
  int areaWidth = 0;       // the game area's size in pixels
  int areaHeight = 0;
  bool developerKeys = false;
  // The whole progress store as the level found it: lives, gems, coins, boosts, the map's
  // progress, the shops' and the ads' state.
  std::map<std::string, Store::Value, std::less<>> store;

  friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

// A replay file as read: a recording that the game stopped (or crashed) has neither result nor
// stop.
struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;  // ascending; only frames that took in something
  std::optional<ReplayResult> result;
  std::optional<ReplayStop> stop;
  std::vector<ReplayProblem> problems;

  bool HasProblems() const { return !problems.empty(); }
  // The last frame the file reaches.
  int64_t lastFrame() const;
};

// 64-bit FNV-1a of the bytes, written as 16 hex digits.
uint64_t LevelFileHash(std::string_view bytes);

// The lines of a replay file, each ending in a newline, as the recorder writes them one by one.
std::string FormatReplayHeader(const ReplayHeader& header);
std::string FormatReplayFrame(const ReplayFrame& frame);
std::string FormatReplayResult(const ReplayResult& result);
std::string FormatReplayStop(const ReplayStop& stop);
// The whole file.
std::string FormatReplay(const Replay& replay);

// Reads a replay file's text; problems say what is wrong and where.
Replay ReadReplay(std::string_view text);
// The same for a file; one that cannot be read, or is far larger than any recording, has a
// problem at line 0 that says so.
Replay ReadReplayFile(const std::filesystem::path& file);

}  // namespace m3
