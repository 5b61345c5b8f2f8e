/*
 * Finds the swaps worth making by trying each one on a grid of colours instead of on the level.
 * ColoursOf reads the board once, LineMakingSwaps swaps neighbours in that grid, and LinesUpAt
 * judges both ends. Each trial is undone before the next.
 */
#include "app/SwapCandidates.h"

#include <tuple>
#include <utility>

#include "board/Square.h"
#include "match/Item.h"
#include "play/LevelManager.h"

namespace m3 {

ColourGrid ColoursOf(const LevelManager& level, bool wiredToo) {
  ColourGrid grid{level.maxCols, level.maxRows, {}};
  // Cells that are missing, empty or skipped for their wire keep this value.
  grid.colours.assign(static_cast<size_t>(grid.cols * grid.rows), kNoPiece);
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.cols; ++col)
      if (const Square* cell = level.GetSquare(col, row, true);
          cell && cell->item && (wiredToo || cell->type != SquareTypes::WIREBLOCK))
        grid.at(col, row) = cell->item->COLOR;
  return grid;
}

bool LinesUpAt(const ColourGrid& grid, int col, int row) {
  const int32_t colour = grid.at(col, row);
  // Rejects kNoPiece, which is negative, and the bomb's colour and above, so equal neighbours of
  // those never count as a line.
  if (colour < 0 || colour >= kBombColor) return false;
  // Counts the cell once, then walks both ways: two matches before it and one after give 1 + 2 + 1
  // = 4.
  const auto run = [&](int dc, int dr) {
    int length = 1;
    for (int sign : {-1, 1})
      for (int c = col + sign * dc, r = row + sign * dr;
           c >= 0 && r >= 0 && c < grid.cols && r < grid.rows && grid.at(c, r) == colour;
           c += sign * dc, r += sign * dr)
        ++length;
    return length;
  };
  return run(1, 0) >= 3 || run(0, 1) >= 3;
}

std::vector<SwapOrder> LineMakingSwaps(const LevelManager& level) {
  return LineMakingSwaps(ColoursOf(level));
}

std::vector<SwapOrder> LineMakingSwaps(ColourGrid grid) {
  std::vector<SwapOrder> swaps;
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.cols; ++col)
      for (const auto& [dc, dr, direction] :
           {std::tuple{1, 0, "right"}, std::tuple{0, 1, "down"}}) {
        const int c = col + dc;
        const int r = row + dr;
        if (c >= grid.cols || r >= grid.rows) continue;
        int32_t& here = grid.at(col, row);
        int32_t& there = grid.at(c, r);
        if (here == kNoPiece || there == kNoPiece) continue;
        std::swap(here, there);
        const bool bomb = here == kBombColor || there == kBombColor;
        if (bomb || LinesUpAt(grid, col, row) || LinesUpAt(grid, c, r))
          swaps.push_back({col, row, direction});
        // The references point into the grid, so without this the next trials would read a changed
        // board.
        std::swap(here, there);
      }
  return swaps;
}

}  // namespace m3
