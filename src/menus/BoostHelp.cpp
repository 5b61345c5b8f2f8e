#include "menus/BoostHelp.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/Tween.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

constexpr Vector3 kLevel1Place{58, -258, 0};
constexpr Vector3 kLevel2Place{58, 35, 0};
constexpr float kPulseScale = 0.5f;
constexpr float kPulseSeconds = 1;

}  // namespace

void BoostHelp::OnEnable() {
  Log::Write("script was enabled");
  GameObject* pointer = hand.get();
  const LevelManager* level = LevelManager::THIS.get();
  if (!pointer || !level) return;
  if (level->currentLevel == 1) pointer->transform().SetLocalPosition(kLevel1Place);
  if (level->currentLevel == 2) pointer->transform().SetLocalPosition(kLevel2Place);
  // Shown again, the pulse starts over from the hand's own size instead of adding a second one.
  Tween::Cancel(*pointer);
  pointer->transform().SetLocalScale({1, 1, 1});
  Tween::Scale(*pointer, Vector3{kPulseScale, kPulseScale, 1}, kPulseSeconds)
      .SetLoops(Tween::kForever, LoopType::Restart);
}

}  // namespace m3
