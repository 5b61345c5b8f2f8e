/*
 * Shows one character facing the right way for its slot, and restores its placement afterwards.
 * ResetPlayer relies on the position recorded in Awake and the scale recorded by GetOriginalScale.
 */
#include "battle/NormalPlayerProperties.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/SkeletonAnimation.h"

namespace m3 {

namespace {

const char* DirectionName(NormalPlayerProperties::FaceDirection direction) {
  switch (direction) {
    case NormalPlayerProperties::FaceDirection::Left:
      return "Left";
    case NormalPlayerProperties::FaceDirection::Right:
      return "Right";
    default:
      return "Forward";
  }
}

}  // namespace

void NormalPlayerProperties::Awake() {
  player = gameObject().GetComponent<SkeletonAnimation>();
  originalPosition = transform().localPosition();
}

void NormalPlayerProperties::ShowPlayer(int dir) {
  Log::Write(fmt::format("dir {} this direction {}", dir, DirectionName(direction)));
  if (direction == FaceDirection::Forward) {
    Log::Write("direction is forward nothing to do");
  } else if (dir != static_cast<int>(direction)) {
    changeDirection(-1);
  }
  gameObject().SetActive(true);
}

void NormalPlayerProperties::HidePlayer() {
  gameObject().SetActive(false);
}

// Multiplies the current scale, so a second call with -1 undoes the first.
void NormalPlayerProperties::changeDirection(int flip) {
  Log::Write(fmt::format("flip value {}", flip));
  const Vector3 scale = transform().localScale();
  transform().SetLocalScale({static_cast<float>(flip) * scale.x, scale.y, scale.z});
}

void NormalPlayerProperties::ResetPlayer() {
  Log::Write("ResetPlayer");
  // The parent comes first, because the position and scale set next are local to it.
  if (parentTransform) gameObject().SetParent(parentTransform.get(), false);
  transform().SetLocalPosition(originalPosition);
  transform().SetLocalScale(originalScale);
  HidePlayer();
}

// Records the current scale and returns nothing, so call it while the character is not mirrored.
void NormalPlayerProperties::GetOriginalScale() {
  originalScale = transform().localScale();
}

}  // namespace m3
