#pragma once

#include "board/SquareTypes.h"

namespace m3 {

// One cell of a level file: its base kind and the obstacle on top.
struct SquareBlocks {
  SquareTypes block = SquareTypes::EMPTY;
  SquareTypes obstacle = SquareTypes::NONE;

  friend bool operator==(const SquareBlocks&, const SquareBlocks&) = default;
};

// The kind board construction gives the cell: no cell for base 0; else the obstacle when one is
// placed (only on bases 1, 2 and 5), else a block for 2 and 5 and an ordinary cell for any other
// digit.
constexpr SquareTypes BuiltKind(const SquareBlocks& cell) {
  switch (cell.block) {
    case SquareTypes::NONE:
      return SquareTypes::NONE;
    case SquareTypes::EMPTY:
    case SquareTypes::BLOCK:
    case SquareTypes::DOUBLEBLOCK:
      switch (cell.obstacle) {
        case SquareTypes::WIREBLOCK:
        case SquareTypes::SOLIDBLOCK:
        case SquareTypes::UNDESTROYABLE:
        case SquareTypes::THRIVING:
          return cell.obstacle;
        default:
          return cell.block == SquareTypes::EMPTY ? SquareTypes::EMPTY : SquareTypes::BLOCK;
      }
    default:
      return SquareTypes::EMPTY;
  }
}

}  // namespace m3
