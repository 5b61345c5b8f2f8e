#pragma once

#include <cstdint>
#include <vector>

#include "board/SquareTypes.h"
#include "match/FindSeparating.h"
#include "match/PieceTable.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;
class Item;

// One cell of the board: its piece, its place and its stack of layer objects. The board it
// belongs to is the level controller's (LevelManager::THIS).
class Square : public Component {
 public:
  Ref<Item> item;
  int32_t row = 0;
  int32_t col = 0;
  SquareTypes type = SquareTypes::EMPTY;
  std::vector<Ref<GameObject>> block;  // bottom layer first; the last is the top

  bool IsNone() const { return type == SquareTypes::NONE; }
  bool CanGoInto() const;
  bool CanGoOut() const { return type != SquareTypes::WIREBLOCK; }
  bool IsHaveDestroybleObstacle() const {
    return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::THRIVING;
  }
  // This cell or one above it in its column blocks the refill from the top.
  bool IsHaveSolidAbove() const;

  Square* GetNeighborLeft(bool safe = false) const;
  Square* GetNeighborRight(bool safe = false) const;
  Square* GetNeighborTop(bool safe = false) const;
  Square* GetNeighborBottom(bool safe = false) const;
  // Bottom, top, left, right; only those on the board.
  std::vector<Square*> GetAllNeghbors() const;

  // A new piece in this cell, 3 units above it when falling; none for a NONE cell.
  Item* GenItem(bool falling);

  // Adds this cell's piece and, along `separating`, the run of colour spr_COLOR through it to
  // countedSquares.
  PieceTable& FindMoreMatches(int spr_COLOR, PieceTable& countedSquares, FindSeparating separating);
  // The line of at least `matches` pieces through this cell, its row's before its column's, or
  // none; every piece looked at is recorded in the controller's countedSquares.
  std::vector<Item*> FindMatchesAround(FindSeparating separating, int matches);

  // Moves the cell's piece one cell down (over NONE cells) when the cell below takes it.
  void FallOut();

  // One hit on the cell: removes its top layer and passes the hit to solid and thriving
  // neighbours.
  void DestroyBlock();
};

}  // namespace m3
