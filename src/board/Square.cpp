#include "board/Square.h"

#include <optional>

#include "board/LayerKnockAway.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

bool BlocksRefill(SquareTypes type) {
  return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::UNDESTROYABLE ||
         type == SquareTypes::THRIVING;
}

// How long a removed layer stays on screen, knocked away or hidden.
constexpr double kLayerRemovalDelay = 1.5;

// The points of a knocked-away layer; none for a kind that gives nothing.
std::optional<int> LayerScore(const LevelManager& board, SquareTypes type) {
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
  const LevelManager& board = *LevelManager::THIS;
  for (int r = row; r >= 0; --r) {
    const Square* above = board.GetSquare(col, r);
    if (above && BlocksRefill(above->type)) return true;
  }
  return false;
}

Square* Square::GetNeighborLeft(bool safe) const {
  return LevelManager::THIS->GetSquare(col - 1, row, safe);
}

Square* Square::GetNeighborRight(bool safe) const {
  return LevelManager::THIS->GetSquare(col + 1, row, safe);
}

Square* Square::GetNeighborTop(bool safe) const {
  return LevelManager::THIS->GetSquare(col, row - 1, safe);
}

Square* Square::GetNeighborBottom(bool safe) const {
  return LevelManager::THIS->GetSquare(col, row + 1, safe);
}

std::vector<Square*> Square::GetAllNeghbors() const {
  std::vector<Square*> neighbours;
  for (Square* neighbour :
       {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()}) {
    if (neighbour) neighbours.push_back(neighbour);
  }
  return neighbours;
}

Item* Square::GenItem(bool falling) {
  if (IsNone()) return nullptr;
  const LevelManager& board = *LevelManager::THIS;
  GameObject* object = world().Instantiate(board.itemPrefab, {}, 0, gameObject().parent());
  Item* piece = object ? object->GetComponent<Item>() : nullptr;
  if (!piece) {
    Log::Write("No piece template \"" + board.itemPrefab + "\"");
    world().Destroy(object);
    return nullptr;
  }
  object->transform().SetLocalScale({0.6f, 0.6f, 0});
  piece->square = this;
  Vector3 position = transform().position() + Vector3{0, 0, -0.2f};
  if (falling) {
    position.y += 3;
    piece->justCreatedItem = true;
  }
  object->transform().SetPosition(position);
  item = piece;
  return piece;
}

void Square::DestroyBlock() {
  if (type == SquareTypes::UNDESTROYABLE) return;
  LevelManager& board = *LevelManager::THIS;
  if (!IsHaveDestroybleObstacle()) {
    for (Square* neighbour : GetAllNeghbors()) {
      if (neighbour->IsHaveDestroybleObstacle()) neighbour->DestroyBlock();
    }
  }
  if (block.empty()) return;

  GameObject* top = block.back().get();
  const Vector3 position = transform().position();
  if (type == SquareTypes::BLOCK) {
    if (GameObject* layer = gameObject().FindChild(kBlockLayer)) board.CheckCollectedTarget(*layer);
    board.PopupScore(board.scoreForBlock, position, 0);
    board.SetTargetBlocks(board.TargetBlocks() - 1);
    if (top) {
      if (auto* renderer = top->GetComponent<SpriteRenderer>()) renderer->enabled = false;
    }
  } else {
    if (const std::optional<int> points = LayerScore(board, type))
      board.PopupScore(*points, position, 0);
    if (type == SquareTypes::THRIVING) board.thrivingBlockDestroyed = true;
    SoundBase::Play(&SoundBase::block_destroy);
    if (top) KnockAwayLayer(*top);
  }
  world().Destroy(top, kLayerRemovalDelay);

  if (block.size() >= 2) type = SquareTypes::BLOCK;
  block.pop_back();
  if (block.empty()) type = SquareTypes::EMPTY;
}

}  // namespace m3
