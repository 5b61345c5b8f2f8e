#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace m3 {

// A move of the scenario: the piece at (col, row) dragged one cell towards `direction`.
struct SwapOrder {
  int col = 0;
  int row = 0;
  std::string direction;  // "left", "right", "up" or "down"
};

struct PlayOptions {
  std::string levelFile;
  uint64_t seed = 1;
  bool dump = false;
  std::string board;  // a piece layout laid over the filled board
  std::vector<SwapOrder> swaps;
  int randomMoves = 0;  // moves taken from the possible-move search after the swaps
  bool checkInvariants = false;
};

// The words after "play"; an empty result when they make a valid command, else the reason.
std::string ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options);

}  // namespace m3
