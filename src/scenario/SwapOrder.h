#pragma once

#include <string>

namespace m3 {

// A move of the scenario: the piece at (col, row) dragged one cell towards `direction`.
struct SwapOrder {
  int col = 0;
  int row = 0;
  std::string direction;  // "left", "right", "up" or "down"
};

}  // namespace m3
