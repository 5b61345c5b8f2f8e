#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "match/Item.h"
#include "support/PieceBoard.h"

namespace m3::test {

// A piece board laid out in the layout notation (PieceLayout.h) and read back in it, so a test
// states the board before and after in the same words.
class DestructionBoard : public PieceBoard {
 public:
  // An all-EMPTY board of the layout's size, laid with it.
  void LayOut(std::string_view layout);
  // Cells from level text rows ("10 14 20"), laid with the layout.
  void LayOut(std::initializer_list<std::string_view> cellRows, std::string_view layout);

  LevelManager& level() { return board(); }
  Item* PieceAt(int col, int row) { return At(col, row).item.get(); }
  // The piece each cell links to, rows joined by "/": "0 1h ./B I 2".
  std::string Layout();
  int Played(std::string_view sound) { return test().audio().PlayedCount(sound); }
  // Copies of an effect template alive now.
  int Effects(std::string_view cloneName);
};

}  // namespace m3::test
