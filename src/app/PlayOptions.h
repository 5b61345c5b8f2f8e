#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace m3 {

// A move of the scenario: the piece at (col, row) dragged one cell towards `direction`.
struct SwapOrder {
  int col = 0;
  int row = 0;
  std::string direction;  // "left", "right", "up" or "down"
};

struct PlayOptions {
  std::optional<int> level;  // a shipped level, read from the assets
  std::string levelFile;
  uint64_t seed = 1;
  bool dump = false;
  std::string board;  // a piece layout laid over the filled board
  std::vector<SwapOrder> swaps;
  // Moves taken from the possible-move search after the swaps; with untilEnd and none given,
  // as many as the level takes.
  std::optional<int> randomMoves;
  bool checkInvariants = false;
  bool untilEnd = false;  // play on and wait for the result: Win or GameOver
  CommonOptions common;   // --data-dir, --assets and --log
};

// The words after "play"; an empty result when they make a valid command, else the reason.
std::string ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options);

}  // namespace m3
