/*
 * Picks a replacement colour for a piece by testing each candidate against the cells up to two
 * steps away.
 */
#include "match/LineFreeColour.h"

#include <utility>
#include <vector>

#include "board/BoardState.h"
#include "board/Square.h"
#include "match/Item.h"
#include "platform/Random.h"

namespace m3 {

namespace {

int ColourAt(const BoardState& board, int col, int row) {
  const Square* cell = board.GetSquare(col, row, true);
  const Item* piece = cell ? cell->item.get() : nullptr;
  // No candidate is negative, so -1 never extends a line.
  return piece && piece->currentType != ItemsTypes::INGREDIENT ? piece->COLOR : -1;
}

}  // namespace

// Checks the three places the piece can take in a line of three: last, middle or first. Its own
// present colour is not read, but it must have a cell.
bool LinesUp(const BoardState& board, const Item& piece, int colour) {
  const int col = piece.square->col;
  const int row = piece.square->row;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    const auto at = [&](int steps) { return ColourAt(board, col + dx * steps, row + dy * steps); };
    if ((at(-2) == colour && at(-1) == colour) || (at(-1) == colour && at(1) == colour) ||
        (at(1) == colour && at(2) == colour))
      return true;
  }
  return false;
}

int ColourWithoutLine(const BoardState& board, const Item& piece, Random& random) {
  std::vector<int> fitting;
  std::vector<int> others;
  for (int colour = 0; colour < board.colorLimit; ++colour) {
    if (colour == piece.COLOR) continue;
    others.push_back(colour);
    if (!LinesUp(board, piece, colour)) fitting.push_back(colour);
  }
  // The board needs at least one colour besides the piece's own, or there is nothing to draw from.
  const std::vector<int>& from = fitting.empty() ? others : fitting;
  return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

}  // namespace m3
