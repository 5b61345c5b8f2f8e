#include "match/BoardSnapshot.h"

#include <algorithm>

#include "board/Square.h"
#include "board/SquareTypes.h"
#include "match/Item.h"
#include "match/MatchState.h"

namespace m3 {

void BoardSnapshot::Clear(int cols, int rows) {
  cols_ = std::max(cols, 0);
  rows_ = std::max(rows, 0);
  stride_ = cols_ + 2 * kBorder;
  regular_ = true;
  cells_.assign(static_cast<size_t>(stride_ * (rows_ + 2 * kBorder)), Cell{});
}

void BoardSnapshot::Take(const MatchState& match) {
  // The border stays empty from one board to the next of its size, and every cell on the board is
  // written.
  if (cells_.empty() || match.maxCols != cols_ || match.maxRows != rows_) {
    Clear(match.maxCols, match.maxRows);
  }
  // Read into locals: the writes to the cells might otherwise be taken to change them.
  const bool onlyFalling = match.onlyFalling;
  bool regular = true;
  // The cells in the order the board keeps them, without a lookup each.
  const std::vector<Ref<Square>>& squares = match.squaresArray;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const size_t index = static_cast<size_t>(col + row * cols_);
      const Square* square = index < squares.size() ? squares[index].get() : nullptr;
      Cell& cell = at(col, row);
      cell = Cell{};
      if (square) {
        if (square->col != col || square->row != row) regular = false;
        if (Item* piece = square->item.get()) {
          const bool wired = square->type == SquareTypes::WIREBLOCK;
          const Square* own = piece->square.get();
          // During a refill only the pieces it created count.
          const bool joinsLines = !piece->destroying &&
                                  piece->currentType != ItemsTypes::INGREDIENT &&
                                  (!onlyFalling || piece->justCreatedItem);
          if (joinsLines && own != square) regular = false;
          cell.piece = piece;
          cell.colour = piece->COLOR;
          cell.wired = wired;
          cell.swapTarget = !wired && TakesPieces(square->type);
          cell.pieceWired = (own ? own : square)->type == SquareTypes::WIREBLOCK;
          cell.joinsLines = joinsLines;
        }
      }
    }
  }
  regular_ = regular;
}

}  // namespace m3
