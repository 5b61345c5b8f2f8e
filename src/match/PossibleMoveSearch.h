#pragma once

#include <cstdint>
#include <vector>

#include "platform/Ref.h"

namespace m3 {

class Item;
class LevelManager;
class Square;

// Looks for one swap that makes a plain line of three on the controller's board
// (LevelManager::THIS): the first in the order of colours, then columns, then rows, then the
// twelve three-piece patterns and last the neighbour pattern. Swaps of special pairs do not count.
class PossibleMoveSearch {
 public:
  // The three pieces of the move found, the moving piece first for the three-piece patterns;
  // empty when there is none.
  std::vector<Ref<Item>> nextMoveItems;

  // True when a move was found; nextMoveItems holds it.
  bool FindMove();

  // The cell at column col, row row; none outside the board (no clamping).
  Square* GetSquare(int row, int col) const;
  // Appends the cell's piece when there is one of colour COLOR, unless it is the piece to move
  // (moveThis) and the cell is a wire block.
  void CheckSquare(const Square* square, int COLOR, bool moveThis);

 private:
  // One cell of the board as a search reads it; colours outside the searched range read as none.
  struct Cell {
    int32_t colour = -1;       // the piece's colour
    int32_t mover = -1;        // the same, unless the piece is held by a wire block
    bool target = false;       // a piece may be swapped away and one moved in
    bool pieceInWire = false;  // the piece's own cell is a wire block
  };
  struct Move {
    int32_t colour = 0;
    int col = 0;
    int row = 0;
    int pattern = 0;  // 0-11 the three-piece patterns, 12 the neighbour pattern
  };

  void TakeSnapshot(const LevelManager& level, int colours);
  int Index(int col, int row) const { return col + kBorder + (row + kBorder) * stride_; }
  void Collect(const Move& move);

  // The farthest a pattern reaches from its cell: a border this wide of empty cells spares every
  // bounds test.
  static constexpr int kBorder = 2;

  std::vector<Cell> cells_;  // with the border; kept between searches so they allocate nothing
  int stride_ = 0;
};

}  // namespace m3
