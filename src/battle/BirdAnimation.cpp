/*
 * Registers by name the call that deactivates the bird's object once it is made.
 */
#include "battle/BirdAnimation.h"

#include "platform/GameObject.h"

namespace m3 {

void BirdAnimation::Awake() {
  RegisterOperation("AnimationFinished", [this] { AnimationFinished(); });
}

void BirdAnimation::AnimationFinished() {
  gameObject().SetActive(false);
}

}  // namespace m3
