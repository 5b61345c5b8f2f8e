#pragma once

#include <vector>

#include "match/BoardSnapshot.h"
#include "scenario/SwapOrder.h"

namespace m3 {

class LevelManager;

// The piece at (col, row) stands in a line of three or more of its plain colour; pieces held by
// wire blocks neither move nor line up.
bool LinesUpAt(const BoardSnapshot& board, int col, int row);

// Every swap with a neighbour to the right or below that lines up three, or that sets off a
// colour bomb, in board order.
std::vector<SwapOrder> LineMakingSwaps(const LevelManager& level);
// The same on colours known some other way (read off a screen, say).
std::vector<SwapOrder> LineMakingSwaps(BoardSnapshot board);

}  // namespace m3
