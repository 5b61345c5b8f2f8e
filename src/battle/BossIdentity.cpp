/*
 * Moves one boss in and out of view together with its background and its cracked glass. Awake
 * stores the start position, MoveDownBoss tweens to the standing height and ends in TweenFin, and
 * ResetBossPosition undoes the drop.
 */
#include "battle/BossIdentity.h"

#include "battle/CameraShake.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/animation/Tween.h"
#include "platform/ui/UiImage.h"

namespace m3 {

namespace {

constexpr float kEntrySeconds = 0.5f;

}  // namespace

void BossIdentity::Awake() {
  startPosition = transform().localPosition();
}

GameObject* BossIdentity::background() const {
  return AnimatedBG ? TopBackground.get() : staticBackgroundObject.get();
}

void BossIdentity::MoveDownBoss(bool largeScreen) {
  gameObject().SetActive(true);
  const float height = largeScreen ? yValueLarge : yValueNormal;
  // The callback holds a Ref, so nothing runs on a boss destroyed during the half-second drop.
  // Only the local y is tweened.
  Tween::MoveLocalY(gameObject(), height, kEntrySeconds)
      .SetEase(Ease::Linear)
      .OnComplete([self = Ref<BossIdentity>(this)] {
        if (self) self->TweenFin();
      });
}

void BossIdentity::TweenFin() {
  if (GameObject* first = gameObject().GetChild(0)) first->SetActive(true);
  if (shake) shake->shakeStart();
}

void BossIdentity::ResetBossPosition() {
  transform().SetLocalPosition(startPosition);
}

void BossIdentity::HidePlayer() {
  gameObject().SetActive(false);
  SetShown(background(), false);
}

void BossIdentity::ShowPlayer() {
  gameObject().SetActive(true);
  SetShown(background(), true);
  if (!AnimatedBG && staticBackgroundObject)
    if (auto* image = staticBackgroundObject->GetComponent<UiImage>())
      image->sprite = backgrondSprite;
}

void BossIdentity::ShowCrackScreen() {
  if (!CrackedGlass) return;
  // The glass shows only while its parent is active too, so both are switched, here and in
  // HideCrackScreen.
  SetShown(CrackedGlass->parent(), true);
  CrackedGlass->SetActive(true);
}

void BossIdentity::HideCrackScreen() {
  if (!CrackedGlass) return;
  CrackedGlass->SetActive(false);
  SetShown(CrackedGlass->parent(), false);
}

}  // namespace m3
