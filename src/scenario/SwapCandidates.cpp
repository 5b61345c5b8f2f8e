#include "scenario/SwapCandidates.h"

#include <cstdint>
#include <tuple>
#include <utility>

#include "match/ItemsTypes.h"
#include "play/LevelManager.h"

namespace m3 {

bool LinesUpAt(const BoardSnapshot& board, int col, int row) {
  const int32_t colour = board.at(col, row).MovingColour();
  if (colour < 0 || colour >= kBombColor) return false;
  // The border has no pieces, so a run ends there at the latest.
  const auto run = [&](int dc, int dr) {
    int length = 1;
    for (int sign : {-1, 1})
      for (int c = col + sign * dc, r = row + sign * dr; board.at(c, r).MovingColour() == colour;
           c += sign * dc, r += sign * dr)
        ++length;
    return length;
  };
  return run(1, 0) >= 3 || run(0, 1) >= 3;
}

std::vector<SwapOrder> LineMakingSwaps(const LevelManager& level) {
  BoardSnapshot board;
  board.Take(level);
  return LineMakingSwaps(std::move(board));
}

std::vector<SwapOrder> LineMakingSwaps(BoardSnapshot board) {
  std::vector<SwapOrder> swaps;
  for (int row = 0; row < board.rows(); ++row)
    for (int col = 0; col < board.cols(); ++col)
      for (const auto& [dc, dr, direction] :
           {std::tuple{1, 0, "right"}, std::tuple{0, 1, "down"}}) {
        const int c = col + dc;
        const int r = row + dr;
        if (c >= board.cols() || r >= board.rows()) continue;
        BoardSnapshot::Cell& here = board.at(col, row);
        BoardSnapshot::Cell& there = board.at(c, r);
        if (here.MovingColour() == kNoPiece || there.MovingColour() == kNoPiece) continue;
        std::swap(here.colour, there.colour);
        const bool bomb = here.colour == kBombColor || there.colour == kBombColor;
        if (bomb || LinesUpAt(board, col, row) || LinesUpAt(board, c, r))
          swaps.push_back({col, row, direction});
        std::swap(here.colour, there.colour);
      }
  return swaps;
}

}  // namespace m3
