#pragma once

#include <cstdint>
#include <vector>

#include "board/SquareTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

struct BoardState;
class GameObject;
class Item;

// One cell of the board: its piece, its place and its stack of layer objects.
class Square final : public Component {
 public:
  // The board that built this cell; it outlives its cells.
  BoardState* board = nullptr;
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

  // One hit on the cell: removes its top layer and passes the hit to solid and thriving
  // neighbours.
  void DestroyBlock();
};

}  // namespace m3
