#pragma once

#include <cstdint>
#include <vector>

#include "app/PlayOptions.h"

namespace m3 {

class LevelManager;

// The piece colours of the board by (col, row), kNoPiece where no piece can be swapped.
constexpr int32_t kNoPiece = -1;

struct ColourGrid {
  int cols = 0;
  int rows = 0;
  std::vector<int32_t> colours;
  int32_t& at(int col, int row) { return colours[static_cast<size_t>(row * cols + col)]; }
  int32_t at(int col, int row) const { return colours[static_cast<size_t>(row * cols + col)]; }
};

// With `wiredToo`, the pieces held by wire blocks too: they cannot move but still line up.
ColourGrid ColoursOf(const LevelManager& level, bool wiredToo = false);

// The piece at (col, row) stands in a line of three or more of its plain colour.
bool LinesUpAt(const ColourGrid& grid, int col, int row);

// Every swap with a neighbour to the right or below that lines up three, or that sets off a
// colour bomb, in board order.
std::vector<SwapOrder> LineMakingSwaps(const LevelManager& level);
// The same on colours known some other way (read off a screen, say).
std::vector<SwapOrder> LineMakingSwaps(ColourGrid grid);

}  // namespace m3
