#include "menus/HelpPopup.h"

#include "platform/GameObject.h"
#include "platform/animation/Tween.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

constexpr float kArrowX = 180;
constexpr float kArrowSeconds = 0.5f;

}  // namespace

void HelpPopup::Start() {
  if (LevelManager* level = LevelManager::THIS.get()) {
    boardWasBlocked_ = level->DragBlocked();
    level->DragBlocked(true);
  }
  if (arrow)
    Tween::MoveLocalX(*arrow, kArrowX, kArrowSeconds).SetLoops(Tween::kForever, LoopType::PingPong);
}

void HelpPopup::NextButtonUp() {
  // Left blocked, a board that is still would take no move again.
  if (LevelManager* level = LevelManager::THIS.get()) level->DragBlocked(boardWasBlocked_);
  gameObject().SetActive(false);
}

}  // namespace m3
