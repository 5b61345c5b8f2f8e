#include <fmt/format.h>

#include <algorithm>

#include "battle/BossIdentity.h"
#include "battle/BossPower.h"
#include "battle/CameraShake.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "play/LevelManager.h"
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

void LevelManager::SetUpBoss() {
  SetShown(BossPlayersParent, true);
  SetShown(NormalPlayersParent, false);
  SetShown(TopNormal1, false);
  SetShown(TopNormal2, false);
  if (bossHealthBar) bossHealthBar->gameObject().SetActive(true);
  if (BossPlayers.empty()) {
    Log::Write("No boss in the scene");
    return;
  }
  BossNumber = world().random().Range(0, static_cast<int>(BossPlayers.size()));
  Log::Write(fmt::format("Bossnumber {}", BossNumber));
  currentBossSkel = BossPlayers[static_cast<size_t>(BossNumber)];
  currentBossIdentity = IdentityOf(currentBossSkel);
  HideAllBossPlayer();
  SetBossLevelParams(currentLevel);
  if (currentBossIdentity) currentBossIdentity->ShowPlayer();
  // Each boss gets its handlers once: a boss drawn again must not strike twice per attack.
  if (currentBossSkel && std::find(bossesListenedTo_.begin(), bossesListenedTo_.end(),
                                   currentBossSkel) == bossesListenedTo_.end()) {
    bossesListenedTo_.push_back(currentBossSkel);
    const Ref<LevelManager> level(this);
    currentBossSkel->SubscribeEvent([level](const TrackEntry& entry, const AnimationEvent& event) {
      if (level) level->HandleEvent(entry, event);
    });
    currentBossSkel->SubscribeStart([level](const TrackEntry& entry) {
      if (level) level->StartAnimation(entry);
    });
    currentBossSkel->SubscribeEnd([level](const TrackEntry& entry) {
      if (level) level->EndAnimation(entry);
    });
  }
}

void LevelManager::HideAllBossPlayer() {
  for (const Ref<SkeletonAnimation>& boss : BossPlayers)
    if (BossIdentity* identity = IdentityOf(boss)) identity->HidePlayer();
}

void LevelManager::SetBossLevelParams(int level) {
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
  if (bossHealthBar) {
    bossHealthBar->SetMaxValue(static_cast<float>(health));
    bossHealthBar->SetValue(0);
  }
  bossWin = false;
}

void LevelManager::BossMovement() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (!currentBossSkel || !identity) return;
  if (bossWin) {
    if (currentBossSkel->currentAnimationName() != identity->bossDizzy)
      currentBossSkel->SetAnimation(identity->bossDizzy, true);
    return;
  }
  if (currentBossSkel->currentAnimationName() == identity->bossIdle) {
    currentBossSkel->SetAnimation(identity->bossHit, true);
    if (GameObject* hit = GetHitEffectFromPool(); hit && identity->HitPos)
      hit->transform().SetPosition(identity->HitPos->transform().position());
  }
  ReduceHealth(1);
  BossIdle();
}

void LevelManager::ReduceHealth(int health) {
  if (bossHealthBar) bossHealthBar->SetValue(bossHealthBar->value() + static_cast<float>(health));
  healthInText = std::max(0, healthInText - health);
  if (healthBarTextview) healthBarTextview->text = std::to_string(healthInText);
  const float damage =
      bossHealthBar ? bossHealthBar->value() : static_cast<float>(bossTotalHealth - healthInText);
  if (damage >= static_cast<float>(bossTotalHealth)) bossWin = true;
}

void LevelManager::BossIdle() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (!currentBossSkel || !identity) return;
  if (currentBossSkel->currentAnimationName() != identity->bossIdle)
    currentBossSkel->AddAnimation(identity->bossIdle, true, 0);
}

void LevelManager::BossAttack() {
  const BossIdentity* identity = currentBossIdentity.get();
  if (currentBossSkel && identity && currentBossSkel->currentAnimationName() == identity->bossIdle)
    currentBossSkel->SetAnimation(identity->bossAttack, false);
  Invoke("BossIdle", kAttackSeconds);
}

void LevelManager::StartAnimation(const TrackEntry& entry) {
  if (currentBossIdentity && entry.animationName == currentBossIdentity->bossAttack)
    Invoke("shakePlatform", currentBossIdentity->ShakeTime);
}

void LevelManager::HandleEvent(const TrackEntry& /*entry*/, const AnimationEvent& /*event*/) {}

void LevelManager::EndAnimation(const TrackEntry& /*entry*/) {}

void LevelManager::shakePlatform() {
  BossIdentity* identity = currentBossIdentity.get();
  if (!identity) return;
  identity->ShowCrackScreen();
  if (identity->shake) identity->shake->shakeStart();
  SoundBase::Play(&SoundBase::GlassBreak);
  Invoke("HideCrackScreen", kCrackSeconds);
}

void LevelManager::HideCrackScreen() {
  if (currentBossIdentity) currentBossIdentity->HideCrackScreen();
}

void LevelManager::BossEntry() {
  if (currentBossIdentity) currentBossIdentity->MoveDownBoss();
}

void LevelManager::BossLoseAnimation() {
  Log::Write("Boss Lost");
  const BossIdentity* identity = currentBossIdentity.get();
  if (currentBossSkel && identity && currentBossSkel->currentAnimationName() == identity->bossIdle)
    currentBossSkel->SetAnimation(identity->bossDizzy, true);
}

void LevelManager::ResetBossValue() {
  BossIdle();
  if (BossIdentity* identity = currentBossIdentity.get()) {
    identity->ResetBossPosition();
    identity->HidePlayer();
  }
  Log::Write("Reset boss");
}

}  // namespace m3
