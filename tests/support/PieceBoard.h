#pragma once

#include <string>
#include <string_view>

#include "match/Item.h"
#include "support/TestBoard.h"

namespace m3::test {

// A test board with helpers to place pieces. Pieces placed by Put have not had their first frame,
// so their colour stays as given until a frame runs.
class PieceBoard : public TestBoard {
 public:
  // A new all-EMPTY board of that size.
  void BuildEmpty(int cols, int rows);
  Item& Put(int col, int row, int colour, bool falling = false);
  // Fills every open cell, lets the pieces start and the board slide in, and lays the pieces of
  // a layout text (the format of ParsePieceLayout) over them.
  void Lay(std::string_view layout);
};

std::string SpriteOf(const Item& item);

}  // namespace m3::test
