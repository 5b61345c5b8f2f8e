#include "board/BoardState.h"
#include "board/Square.h"
#include "platform/World.h"

namespace m3 {

namespace {

// Each neighbour a thriving cell could grow into has one chance in five; the first hit ends it.
void SpreadOnce(BoardState& board) {
  for (int col = 0; col < board.maxCols; ++col) {
    for (int row = board.maxRows - 1; row >= 0; --row) {
      const Square* square = board.GetSquare(col, row);
      if (!square || square->type != SquareTypes::THRIVING) continue;
      for (Square* neighbour : square->GetAllNeghbors()) {
        if (!neighbour->CanGoInto()) continue;
        if (board.GameField->world().random().Range(0, 5) == 0 &&
            neighbour->type == SquareTypes::EMPTY) {
          board.CreateObstacles(neighbour->col, neighbour->row, neighbour->gameObject(),
                                SquareTypes::THRIVING);
          return;
        }
      }
    }
  }
}

}  // namespace

void BoardState::SpreadThriving() {
  if (!thrivingBlockDestroyed) SpreadOnce(*this);
  thrivingBlockDestroyed = false;
}

}  // namespace m3
