#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace m3 {

class BossIdentity;

// Shakes a boss's background sideways for a moment: its transform for an animated background,
// its rectangle for a static image.
class CameraShake : public Component {
 public:
  Vector3 originalCameraPosition;
  float shakeAmt = 0;  // world units
  Ref<BossIdentity> identity;

  void shakeStart();
  void CameraShakes();
  void StopShaking();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool animatedBackground() const;
};

}  // namespace m3
