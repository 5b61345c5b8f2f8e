#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "progress/SoundBase.h"

namespace m3 {

namespace {

constexpr float kResultFollowUpSeconds = 5;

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
  // The native ad and the ad step after the result come with the ad controller.
}

}  // namespace m3
