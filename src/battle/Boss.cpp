/*
 * Runs the boss of a boss level: draws one, takes its health as pieces land, plays its attack and
 * puts it away. SetUpBoss comes first, since it sets the current skeleton and identity that the
 * later steps read. An attack runs through timers: BossAttack starts the clip, the clip's start
 * handler schedules shakePlatform, and that schedules HideCrackScreen. These delayed calls go by
 * name to the host, so the names must be registered there.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "battle/BattleState.h"
#include "battle/BossIdentity.h"
#include "battle/BossPower.h"
#include "battle/CameraShake.h"
#include "board/LevelFileFields.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr int kDefaultBossHealth = 100;
constexpr double kAttackSeconds = 1;
constexpr double kCrackSeconds = 1.5;

BossIdentity* IdentityOf(const Ref<SkeletonAnimation>& skeleton) {
  return skeleton ? skeleton->gameObject().GetComponent<BossIdentity>() : nullptr;
}

}  // namespace

void BattleState::SetUpBoss() {
  SetShown(BossPlayersParent, true);
  SetShown(NormalPlayersParent, false);
  SetShown(TopNormal1, false);
  SetShown(TopNormal2, false);
  if (bossHealthBar) bossHealthBar->gameObject().SetActive(true);
  if (BossPlayers.empty()) {
    Log::Write("No boss in the scene");
    return;
  }
  Component& host = BattleHost();
  // A reference, so the draw below is written into the level's own fields.
  int32_t& bossNumber = LevelFields().BossNumber;
  bossNumber = host.world().random().Range(0, static_cast<int>(BossPlayers.size()));
  Log::Write(fmt::format("Bossnumber {}", bossNumber));
  currentBossSkel = BossPlayers[static_cast<size_t>(bossNumber)];
  currentBossIdentity = IdentityOf(currentBossSkel);
  // The whole roster is hidden before ShowPlayer: the other way round, the drawn boss and its
  // background would be hidden again.
  HideAllBossPlayer();
  SetBossLevelParams(LevelNumber());
  if (currentBossIdentity) currentBossIdentity->ShowPlayer();
  // Each boss gets its handlers once: a boss drawn again must not strike twice per attack.
  if (currentBossSkel && std::find(bossesListenedTo_.begin(), bossesListenedTo_.end(),
                                   currentBossSkel) == bossesListenedTo_.end()) {
    bossesListenedTo_.push_back(currentBossSkel);
    // A handler acts only while the host, and so this state, still exists.
    const Ref<Component> alive(&host);
    currentBossSkel->SubscribeEvent(
        [alive, this](const TrackEntry& entry, const AnimationEvent& event) {
          if (alive) HandleEvent(entry, event);
        });
    currentBossSkel->SubscribeStart([alive, this](const TrackEntry& entry) {
      if (alive) StartAnimation(entry);
    });
    currentBossSkel->SubscribeEnd([alive, this](const TrackEntry& entry) {
      if (alive) EndAnimation(entry);
    });
  }
}

void BattleState::HideAllBossPlayer() {
  for (const Ref<SkeletonAnimation>& boss : BossPlayers)
    if (BossIdentity* identity = IdentityOf(boss)) identity->HidePlayer();
}

// Level n reads entry n. A missing table, a level outside it and an entry of 0, such as a level
// the table skips, all end at the default of 100.
void BattleState::SetBossLevelParams(int level) {
  const std::vector<int>* table = bossPowerScript ? &bossPowerScript->BossHealth : nullptr;
  int health = 0;
  if (table && level >= 0 && static_cast<size_t>(level) < table->size())
    health = (*table)[static_cast<size_t>(level)];
  if (health <= 0) {
    // A boss without health would be beaten before the first piece arrives.
    Log::Write(fmt::format("No boss health for level {}: {} used", level, kDefaultBossHealth));
    health = kDefaultBossHealth;
  }
  bossTotalHealth = health;
  healthInText = health;
  if (healthBarTextview) healthBarTextview->text = std::to_string(health);
  // The bar counts damage upwards while the text counts health downwards: a health of 30 starts as
  // bar 0 and text 30.
  if (bossHealthBar) {
    bossHealthBar->SetMaxValue(static_cast<float>(health));
    bossHealthBar->SetValue(0);
  }
  bossWin = false;
}

// A piece takes one point even when the boss is busy with another move; only the hit clip and its
// effect need it idle. The piece that sets bossWin still counts as an ordinary hit, and the next
// one finds it set and starts the dizzy loop.
void BattleState::BossMovement() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (!currentBossSkel || !identity) return;
  if (bossWin) {
    if (currentBossSkel->currentAnimationName() != identity->bossDizzy)
      currentBossSkel->SetAnimation(identity->bossDizzy, true);
    return;
  }
  if (currentBossSkel->currentAnimationName() == identity->bossIdle) {
    // The hit loops until the idle that BossIdle queues below takes over.
    currentBossSkel->SetAnimation(identity->bossHit, true);
    if (GameObject* hit = GetHitEffectFromPool(); hit && identity->HitPos)
      hit->transform().SetPosition(identity->HitPos->transform().position());
  }
  ReduceHealth(1);
  BossIdle();
}

void BattleState::ReduceHealth(int health) {
  if (bossHealthBar) bossHealthBar->SetValue(bossHealthBar->value() + static_cast<float>(health));
  healthInText = std::max(0, healthInText - health);
  if (healthBarTextview) healthBarTextview->text = std::to_string(healthInText);
  // Without a bar the damage comes from the text's count: 30 in total with 0 left is 30, which
  // wins. With one, its value is compared with bossTotalHealth, so both must use the same scale.
  const float damage =
      bossHealthBar ? bossHealthBar->value() : static_cast<float>(bossTotalHealth - healthInText);
  if (damage >= static_cast<float>(bossTotalHealth)) bossWin = true;
}

// Queues idle behind the current clip instead of cutting it off, and adds nothing when idle
// already plays.
void BattleState::BossIdle() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (!currentBossSkel || !identity) return;
  if (currentBossSkel->currentAnimationName() != identity->bossIdle)
    currentBossSkel->AddAnimation(identity->bossIdle, true, 0);
}

// The strike plays once and only from idle, but the return to idle is scheduled either way;
// BossIdle does nothing if idle is back by then.
void BattleState::BossAttack() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (currentBossSkel && identity && currentBossSkel->currentAnimationName() == identity->bossIdle)
    currentBossSkel->SetAnimation(identity->bossAttack, false);
  BattleHost().Invoke("BossIdle", kAttackSeconds);
}

// Called for each clip a boss starts, but reacts to the attack alone. With a ShakeTime of 0.5 the
// glass cracks 0.5 s into the clip and clears at 2 s.
void BattleState::StartAnimation(const TrackEntry& entry) {
  if (currentBossIdentity && entry.animationName == currentBossIdentity->bossAttack)
    BattleHost().Invoke("shakePlatform", currentBossIdentity->ShakeTime);
}

void BattleState::HandleEvent(const TrackEntry& /*entry*/, const AnimationEvent& /*event*/) {}

void BattleState::EndAnimation(const TrackEntry& /*entry*/) {}

void BattleState::shakePlatform() {
  BossIdentity* identity = currentBossIdentity.get();
  if (!identity) return;
  identity->ShowCrackScreen();
  if (identity->shake) identity->shake->shakeStart();
  SoundBase::Play(&SoundBase::GlassBreak);
  BattleHost().Invoke("HideCrackScreen", kCrackSeconds);
}

void BattleState::HideCrackScreen() {
  if (currentBossIdentity) currentBossIdentity->HideCrackScreen();
}

void BattleState::BossEntry() {
  if (currentBossIdentity) currentBossIdentity->MoveDownBoss(LargeScreen());
}

void BattleState::BossLoseAnimation() {
  Log::Write("Boss Lost");
  const BossIdentity* identity = currentBossIdentity.get();
  if (currentBossSkel && identity && currentBossSkel->currentAnimationName() == identity->bossIdle)
    currentBossSkel->SetAnimation(identity->bossDizzy, true);
}

void BattleState::ResetBossValue() {
  BossIdle();
  if (BossIdentity* identity = currentBossIdentity.get()) {
    // Back at the start position, the boss has its drop to make again at the next entry.
    identity->ResetBossPosition();
    identity->HidePlayer();
  }
  Log::Write("Reset boss");
}

}  // namespace m3
