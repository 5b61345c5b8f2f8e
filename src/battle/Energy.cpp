/*
 * Feeds the energy bar from arriving pieces and gives touch back after the throws. Arrivals add to
 * EnergyStack, and a single routine drains it into the bar a small step per frame, showing the
 * flash when the bar is full. Landed throws are counted until touch can be released. The bubble
 * character's layout for the screen size is chosen here too.
 */
#include <fmt/format.h>

#include "battle/BattleState.h"
#include "battle/BubblePlayer.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace m3 {

namespace {

// In single precision, as the bar's rhythm depends on it: ten frame steps leave a sliver of an
// arrival, so a run fed by k arrivals takes 10k + 1 frames.
constexpr float kArrivalEnergy = 0.04761905f;
constexpr float kFrameEnergy = 0.004761905f;
constexpr int kThrowsToUnblock = 3;
constexpr double kUnblockSeconds = 0.5;

struct BubbleLayout {
  const char* log;
  Vector2 framePosition;
  Vector2 frameSize;
  Vector3 position;
  float scale;
};
constexpr BubbleLayout kBubbleNormal{
    "Its normal bubble position", {90, 180}, {140, 200}, {0, -85, 0}, 0.22f};
constexpr BubbleLayout kBubbleLarge{
    "Its xtralarge bubble position", {100, 140}, {180, 250}, {0, -100, 0}, 0.27f};

}  // namespace

// Arrivals outside play add nothing. One arrival is worth about 1/21 of the bar, so some 21 of
// them fill it.
void BattleState::BonusEffect() {
  if (!PlayIsOn()) return;
  EnergyStack += kArrivalEnergy;
  EnergyInc();
}

void BattleState::EnergyInc() {
  // A running routine reads EnergyStack again every frame and so picks up new energy itself; a
  // second one would fill the bar at double speed.
  if (!isEnergyInc) BattleHost().StartRoutine(IEEnergyInc());
}

Routine BattleState::IEEnergyInc() {
  isEnergyInc = true;
  const float step = kFrameEnergy;
  while (EnergyStack > 0) {
    if (Energy) Energy->SetFillAmount(Energy->fillAmount() + step);
    EnergyStack -= step;
    co_await NextFrame();
    if (Energy && Energy->fillAmount() == 1.0f) SetShown(RedFlash, true);
  }
  // The last step can take the stack below zero, and that debt would shorten the next run.
  EnergyStack = 0;
  isEnergyInc = false;
}

void BattleState::ResetEnery() {
  if (Energy) Energy->SetFillAmount(0);
  SetShown(RedFlash, false);
}

// The first two landings return early; the third resets the count and schedules StartTouch half a
// second later.
void BattleState::unblockTouch() {
  ++throwsLanded;
  if (++unblockCount < kThrowsToUnblock) return;
  Log::Write(fmt::format("UnBlock counter {}", unblockCount));
  unblockCount = 0;
  BattleHost().Invoke("StartTouch", kUnblockSeconds);
}

void BattleState::StartTouch() {
  DragBlocked(false);
}

void BattleState::PlaceBubblePlayer() {
  const BubbleLayout& layout = LargeScreen() ? kBubbleLarge : kBubbleNormal;
  Log::Write(layout.log);
  if (BubbleObject) {
    BubbleObject->SetAnchoredPosition(layout.framePosition);
    BubbleObject->SetSizeDelta(layout.frameSize);
  }
  if (bubblePlayer) {
    bubblePlayer->transform().SetLocalPosition(layout.position);
    bubblePlayer->transform().SetLocalScale({layout.scale, layout.scale, 1});
  }
}

}  // namespace m3
