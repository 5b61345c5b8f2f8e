/*
 * Fires the energy: blocks touch, starts the sound and the bubble character's move, and launches
 * throws at random pieces. The throws give touch back themselves, by calling unblockTouch as they
 * land.
 */
#include "battle/RedEffect.h"

#include "battle/BattleState.h"
#include "battle/BubblePlayer.h"
#include "battle/ThrowRandom.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// Must match the three landings that unblockTouch waits for.
constexpr int kThrows = 3;

}  // namespace

void RedEffect::FirePower() {
  auto* battle = dynamic_cast<BattleState*>(level.get());
  if (!battle) return;
  if (!battle->PlayIsOn()) {
    Log::Write("Not playing state and destroying not finshed");
    return;
  }
  Log::Write("Playing state and destroying finshed");
  battle->DragBlocked(true);
  SoundBase::Play(&SoundBase::FireThrow);
  if (battle->bubblePlayer) battle->bubblePlayer->DoMovement();
  if (!battle->ThrowEffectPosition) return;
  const Vector3 start = battle->ThrowEffectPosition->transform().position();
  for (int i = 0; i < kThrows; ++i) {
    GameObject* copy = world().Instantiate(battle->ThrowEffectObject, start);
    auto* throwing = copy ? copy->GetComponent<ThrowRandom>() : nullptr;
    if (!throwing) continue;
    // The level has to be set before StartThrow, whose routine uses it to block touch.
    throwing->level = level;
    throwing->StartThrow(start, true);
  }
}

}  // namespace m3
