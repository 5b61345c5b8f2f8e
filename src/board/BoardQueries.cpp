/*
 * Read-only lookups on the board by column and row. They go through GetSquare, which turns a
 * column and row into an index in squaresArray and gives null where there is no cell.
 */
#include <algorithm>

#include "board/BoardState.h"
#include "board/Square.h"

namespace m3 {

// With 9 columns, column 2 of row 3 is index 29. When safe, coordinates are clamped to the nearest
// cell; the inner max keeps the clamp's bounds in order on an empty board, which still yields
// null.
Square* BoardState::GetSquare(int col, int row, bool safe) const {
  if (safe) {
    row = std::clamp(row, 0, std::max(maxRows - 1, 0));
    col = std::clamp(col, 0, std::max(maxCols - 1, 0));
  }
  if (col < 0 || col >= maxCols || row < 0 || row >= maxRows) return nullptr;
  const size_t index = static_cast<size_t>(col + row * maxCols);
  // The array can be shorter than the current size until the cells are generated.
  return index < squaresArray.size() ? squaresArray[index].get() : nullptr;
}

// The result has one entry per column, null where there is no piece, so the index is the column. A
// row off the board is clamped to the nearest one.
std::vector<Item*> BoardState::GetRow(int row) const {
  row = std::clamp(row, 0, std::max(maxRows - 1, 0));
  std::vector<Item*> items;
  for (int col = 0; col < maxCols; ++col) {
    const Square* square = GetSquare(col, row);
    items.push_back(square ? square->item.get() : nullptr);
  }
  return items;
}

std::vector<Item*> BoardState::GetColumn(int col) const {
  col = std::clamp(col, 0, std::max(maxCols - 1, 0));
  std::vector<Item*> items;
  for (int row = 0; row < maxRows; ++row) {
    const Square* square = GetSquare(col, row);
    items.push_back(square ? square->item.get() : nullptr);
  }
  return items;
}

// Unlike GetRow, this skips cells that do not qualify, so an index says nothing about the column,
// and a row off the board gives an empty list.
std::vector<Square*> BoardState::GetRowSquaresObstacles(int row) const {
  std::vector<Square*> squares;
  for (int col = 0; col < maxCols; ++col) {
    Square* square = GetSquare(col, row);
    if (square && square->IsHaveDestroybleObstacle()) squares.push_back(square);
  }
  return squares;
}

std::vector<Square*> BoardState::GetColumnSquaresObstacles(int col) const {
  std::vector<Square*> squares;
  for (int row = 0; row < maxRows; ++row) {
    Square* square = GetSquare(col, row);
    if (square && square->IsHaveDestroybleObstacle()) squares.push_back(square);
  }
  return squares;
}

std::vector<Square*> BoardState::SquaresToFill(bool falling) const {
  std::vector<Square*> squares;
  for (int col = 0; col < maxCols; ++col) {
    for (int row = maxRows - 1; row >= 0; --row) {
      Square* square = GetSquare(col, row);
      if (!square || square->IsNone() || !square->CanGoInto() || square->item) continue;
      // Applies only to a falling refill: cells with something solid above are left out.
      if (falling && square->IsHaveSolidAbove()) continue;
      squares.push_back(square);
    }
  }
  return squares;
}

Vector2 BoardState::GetPosition(const Square& square) const {
  return {static_cast<float>(square.col), static_cast<float>(square.row)};
}

}  // namespace m3
