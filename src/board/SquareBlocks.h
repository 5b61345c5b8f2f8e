#pragma once

#include "board/SquareTypes.h"

namespace m3 {

// One cell of a level file: its base kind and the obstacle on top.
struct SquareBlocks {
  SquareTypes block = SquareTypes::EMPTY;
  SquareTypes obstacle = SquareTypes::NONE;

  friend bool operator==(const SquareBlocks&, const SquareBlocks&) = default;
};

}  // namespace m3
