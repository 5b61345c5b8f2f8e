/*
 * Jitters an object sideways for 0.3 s and puts it back. shakeStart schedules a repeating step and
 * a stop, both by the names registered in Awake, and StopShaking restores the position that Start
 * recorded.
 */
#include "battle/CameraShake.h"

#include "battle/BossIdentity.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace m3 {

namespace {

constexpr double kShakeEvery = 0.01;
constexpr double kShakeSeconds = 0.3;

}  // namespace

void CameraShake::Awake() {
  RegisterOperation("CameraShakes", [this] { CameraShakes(); });
  RegisterOperation("StopShaking", [this] { StopShaking(); });
}

bool CameraShake::animatedBackground() const {
  return !identity || identity->AnimatedBG;
}

void CameraShake::Start() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  // Start and StopShaking must choose the same branch: an anchored position written back as a
  // local one would misplace the object.
  if (animatedBackground() || !rect) {
    originalCameraPosition = transform().localPosition();
  } else {
    const Vector2 anchored = rect->anchoredPosition();
    originalCameraPosition = {anchored.x, anchored.y, 0};
  }
}

void CameraShake::shakeStart() {
  InvokeRepeating("CameraShakes", 0, kShakeEvery);
  Invoke("StopShaking", kShakeSeconds);
}

// Offsets add up from step to step, so the object wanders at random until StopShaking brings it
// back; a shakeAmt of 0 keeps it still.
void CameraShake::CameraShakes() {
  if (shakeAmt <= 0) return;
  const float offset = world().random().Range(-shakeAmt, shakeAmt);
  Vector3 position = transform().position();
  position.x += offset;
  transform().SetPosition(position);
}

void CameraShake::StopShaking() {
  CancelInvoke("CameraShakes");
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (animatedBackground() || !rect)
    transform().SetLocalPosition(originalCameraPosition);
  else
    rect->SetAnchoredPosition(originalCameraPosition.xy());
}

}  // namespace m3
