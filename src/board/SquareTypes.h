#pragma once

#include <cstdint>

namespace m3 {

// The kind of a cell, also the digits of a level file's cell tokens. Values outside the list can
// occur (a level file may hold any digit) and read as an ordinary cell where it matters.
enum class SquareTypes : int32_t {
  NONE = 0,
  EMPTY = 1,
  BLOCK = 2,
  WIREBLOCK = 3,
  SOLIDBLOCK = 4,
  DOUBLEBLOCK = 5,
  UNDESTROYABLE = 6,
  THRIVING = 7,
};

// Whether a cell of this kind holds a piece; kinds outside the list do.
constexpr bool TakesPieces(SquareTypes kind) {
  switch (kind) {
    case SquareTypes::NONE:
    case SquareTypes::SOLIDBLOCK:
    case SquareTypes::UNDESTROYABLE:
    case SquareTypes::THRIVING:
      return false;
    default:
      return true;
  }
}

}  // namespace m3
