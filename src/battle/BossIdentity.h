#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/render/Sprite.h"

namespace m3 {

class CameraShake;
class GameObject;

// One boss of the roster: its moves, where it stands after its entry, its background and the
// cracked glass its attack leaves. Added after the object's placement, which it keeps as the
// start.
class BossIdentity : public Component {
 public:
  enum class BossEvents { JUMP = 0 };

  Ref<CameraShake> shake;
  float yValueNormal = 0;
  float yValueLarge = 0;
  Vector3 startPosition;
  int BossNumber = 0;
  std::string bossIdle;
  std::string bossHit;
  std::string bossAttack;
  std::string bossDizzy;
  float ShakeTime = 0;  // from the attack's start to the crack
  Ref<GameObject> CrackedGlass;
  bool AnimatedBG = true;  // false: a static image background
  Ref<GameObject> TopBackground;
  Ref<GameObject> staticBackgroundObject;
  SpriteRef backgrondSprite;
  Ref<GameObject> HitPos;

  // Drops in from above to its height for the screen's shape, then its first child shows and the
  // background shakes.
  void MoveDownBoss(bool largeScreen);
  void TweenFin();
  void ResetBossPosition();
  void HidePlayer();
  void ShowPlayer();
  void ShowCrackScreen();
  void HideCrackScreen();

 protected:
  void Awake() override;

 private:
  GameObject* background() const;
};

}  // namespace m3
