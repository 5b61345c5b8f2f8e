#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr float kResultFollowUpSeconds = 5;
constexpr float kAdStepSeconds = 0.5f;

}  // namespace

void LevelManager::ShowWinScreen() {
  SetShown(NextButton, false);
  SetShown(winShare, false);
  SetShown(AnimationScreen, true);
  SetShown(LevelCompleteScreen, true);
  LevelRoutine = StartRoutine(WaitAndShow(kResultFollowUpSeconds, GameState::Win));
}

void LevelManager::ShowFailScreen() {
  SetShown(LevelFailedAnimation, true);
  SetShown(LevelFailedScreen, true);
  if (InitScript::Instance) InitScript::Instance->SpendLife(1);
  SetShown(TryAgainButton, false);
  SetShown(loseShare, false);
  LevelRoutine = StartRoutine(WaitAndShow(kResultFollowUpSeconds, GameState::GameOver));
}

Routine LevelManager::WaitAndShow(float waitTime, GameState state) {
  co_await WaitForSeconds(waitTime);
  Log::Write(fmt::format("WaitAndPrint {}", static_cast<float>(world().time().time)));
  HideWinFailAnimation(state);
}

void LevelManager::HideWinFailAnimation(GameState state) {
  StopRoutine(LevelRoutine);
  if (state == GameState::GameOver) {
    SetShown(TryAgainButton, true);
    SetShown(loseShare, true);
  } else {
    SetShown(NextButton, true);
    SetShown(winShare, true);
    SoundBase::PlayEntry(&SoundBase::complete, 1);
    ++passLevelCounter;
  }
  // The native ad comes with the ad controller.
  StopRoutine(ShowAdRoutine);
  ShowAdRoutine = StartRoutine(ShowingAd(kAdStepSeconds));
}

Routine LevelManager::ShowingAd(float waitTime) {
  co_await WaitForSeconds(waitTime);
  showAds();
}

void LevelManager::showAds() {
  if (isBossLevel)
    ResetBossValue();
  else
    ResetNormalValue();
  StopRoutine(ShowAdRoutine);
  // The interstitial comes with the ad controller; without it the step ends here.
}

}  // namespace m3
