#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "match/BoardSnapshot.h"
#include "scenario/SwapOrder.h"

namespace m3 {

class LevelManager;
class Square;

// A board cell as (col, row), rows from the top.
using BoardCell = std::pair<int, int>;

// What a swap lines up, read from the board before it is played: the lines through the two
// swapped cells only, not the cascade after them.
struct SwapLines {
  BoardSnapshot board;             // the pieces and colours once the two have swapped
  int bombs = 0;                   // colour bombs among the two swapped pieces
  int32_t bombPartner = kNoPiece;  // the colour one colour bomb is swapped with
  std::vector<BoardCell> pieces;   // the pieces in the lines, each once
  int bombsMade = 0;               // five in a line
  int packagesMade = 0;            // a row and a column crossing
  int stripesMade = 0;             // four in a line
  int lowest = 0;                  // the lowest row the lines reach
};

// The cell a swap's piece moves into.
BoardCell Destination(const SwapOrder& order);
// None for a swap off the board.
std::optional<SwapLines> ReadSwap(const LevelManager& level, const SwapOrder& order);

// The swaps that line up three or set off a colour bomb, the one `value` rates highest first (the
// earliest in board order of equal ones).
std::vector<SwapOrder> RankSwaps(const LevelManager& level,
                                 const std::function<int(const SwapOrder&)>& value);

// Pieces of `colour` on the board.
int CountColour(const BoardSnapshot& board, int32_t colour);
// An ingredient stands above the cell in its column.
bool IngredientAbove(const LevelManager& level, BoardCell at);
// The layers of block under the cell's piece; a wire block's own layer is not one.
int BlockLayers(const Square& cell);

}  // namespace m3
