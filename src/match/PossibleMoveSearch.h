#pragma once

#include <cstdint>
#include <vector>

#include "match/BoardSnapshot.h"
#include "platform/Ref.h"

namespace m3 {

class Item;
class Square;
struct MatchState;

// Looks for one swap that makes a plain line of three on the match engine's board: the first in
// the order of colours, then columns, then rows, then the twelve three-piece patterns and last the
// neighbour pattern. Swaps of special pairs do not count.
class PossibleMoveSearch {
 public:
  // The board searched; it outlives the search.
  explicit PossibleMoveSearch(const MatchState& match) : match_(match) {}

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
  struct Move {
    int32_t colour = 0;
    int col = 0;
    int row = 0;
    int pattern = 0;  // 0-11 the three-piece patterns, 12 the neighbour pattern
  };

  void Collect(const Move& move);

  const MatchState& match_;
  BoardSnapshot board_;  // kept between searches so they allocate nothing
};

}  // namespace m3
