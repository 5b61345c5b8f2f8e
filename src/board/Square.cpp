/*
 * Answers what a cell lets through, finds its neighbours through the board, and carries out hits
 * on its layers. DestroyBlock spreads the hit, reports score and collected targets to the board's
 * listener, removes the top layer and then updates the type, which the other queries read. Row 0
 * is the top of the board.
 */
#include "board/Square.h"

#include <optional>

#include "board/BoardListener.h"
#include "board/BoardState.h"
#include "board/LayerKnockAway.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// A wired cell is not listed, so it does not stop the refill of the cells below it.
bool BlocksRefill(SquareTypes type) {
  return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::UNDESTROYABLE ||
         type == SquareTypes::THRIVING;
}

// How long a removed layer stays on screen, knocked away or hidden.
constexpr double kLayerRemovalDelay = 1.5;

// The points of a knocked-away layer; none for a kind that gives nothing.
std::optional<int> LayerScore(const BoardState& board, SquareTypes type) {
  switch (type) {
    case SquareTypes::WIREBLOCK:
      return board.scoreForWireBlock;
    case SquareTypes::SOLIDBLOCK:
      return board.scoreForSolidBlock;
    case SquareTypes::THRIVING:
      return board.scoreForThrivingBlock;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool Square::CanGoInto() const {
  return TakesPieces(type);
}

bool Square::IsHaveSolidAbove() const {
  // Starts at the cell's own row and walks up to row 0.
  for (int r = row; r >= 0; --r) {
    const Square* above = board->GetSquare(col, r);
    if (above && BlocksRefill(above->type)) return true;
  }
  return false;
}

Square* Square::GetNeighborLeft(bool safe) const {
  return board->GetSquare(col - 1, row, safe);
}

Square* Square::GetNeighborRight(bool safe) const {
  return board->GetSquare(col + 1, row, safe);
}

Square* Square::GetNeighborTop(bool safe) const {
  return board->GetSquare(col, row - 1, safe);
}

Square* Square::GetNeighborBottom(bool safe) const {
  return board->GetSquare(col, row + 1, safe);
}

std::vector<Square*> Square::GetAllNeghbors() const {
  std::vector<Square*> neighbours;
  for (Square* neighbour :
       {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()}) {
    if (neighbour) neighbours.push_back(neighbour);
  }
  return neighbours;
}

void Square::DestroyBlock() {
  if (type == SquareTypes::UNDESTROYABLE) return;
  // Only a cell that is not itself solid or thriving passes the hit on. The neighbours hit here
  // are solid or thriving, so the spread ends after one step.
  if (!IsHaveDestroybleObstacle()) {
    for (Square* neighbour : GetAllNeghbors()) {
      if (neighbour->IsHaveDestroybleObstacle()) neighbour->DestroyBlock();
    }
  }
  // Tested after the spread, so a cell without layers still hits its neighbours.
  if (block.empty()) return;

  GameObject* top = block.back().get();
  const Vector3 position = transform().position();
  if (type == SquareTypes::BLOCK) {
    if (GameObject* layer = gameObject().FindChild(kBlockLayer))
      board->listener->CheckCollectedTarget(*layer);
    board->listener->PopupScore(board->scoreForBlock, position, 0);
    // Only block layers count towards the blocks goal; knocking away an obstacle leaves the number
    // as it is.
    board->SetTargetBlocks(board->TargetBlocks() - 1);
    if (top) {
      if (auto* renderer = top->GetComponent<SpriteRenderer>()) renderer->enabled = false;
    }
  } else {
    if (const std::optional<int> points = LayerScore(*board, type))
      board->listener->PopupScore(*points, position, 0);
    if (type == SquareTypes::THRIVING) board->thrivingBlockDestroyed = true;
    SoundBase::Play(&SoundBase::block_destroy);
    if (top) KnockAwayLayer(*top);
  }
  // The object outlives its entry in the stack by the delay, so the knocked-away layer can still
  // be seen.
  world().Destroy(top, kLayerRemovalDelay);

  // The size is taken before the pop. With two layers, one is left and the cell becomes BLOCK;
  // with one layer, the stack empties and the cell ends as EMPTY.
  if (block.size() >= 2) type = SquareTypes::BLOCK;
  block.pop_back();
  if (block.empty()) type = SquareTypes::EMPTY;
}

}  // namespace m3
