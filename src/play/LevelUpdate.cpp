#include "board/Square.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

Item* TouchedPiece(World& world) {
  const Vector3 point = world.ScreenToWorld(world.input().pointerPosition());
  BoxCollider2D* collider = world.physics().OverlapPoint(point.xy());
  return collider ? collider->gameObject().GetComponent<Item>() : nullptr;
}

}  // namespace

void LevelManager::Update() {
  if (THIS->gameStatus() != GameState::Playing) return;
  TouchStep();
  if (itemIsfalling) dragBlocked = true;
}

void LevelManager::TouchStep() {
  const Input& input = world().input();
  if (input.pointerPressed()) {
    Item* piece = TouchedPiece(world());
    if (piece && !THIS->DragBlocked() && THIS->gameStatus() == GameState::Playing &&
        piece->square->type != SquareTypes::WIREBLOCK) {
      piece->dragThis = true;
      piece->mousePos = piece->GetMousePosition();
      piece->deltaPos = {};
    }
  }
  if (input.pointerReleased()) {
    if (Item* piece = TouchedPiece(world())) {
      piece->dragThis = false;
      piece->switchDirection = {};
    }
  }
}

}  // namespace m3
