/*
 * Runs what follows a level's result: the win or fail screen opens with its buttons hidden, a
 * routine reveals them 5 seconds later, and the ad step comes half a second after that. Each stage
 * starts the next as a routine whose handle is kept in LevelRoutine or ShowAdRoutine, so that it
 * can be stopped. The ad step also resets the boss or the characters, whether or not an ad can be
 * shown.
 */
#include <fmt/format.h>

#include "ads/AdController.h"
#include "ads/InGameFBAd.h"
#include "ads/WebViewScreens.h"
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
// Levels 1 to 3 skip the interstitials but still have their banners hidden.
constexpr int kFirstLevelWithInterstitial = 4;

}  // namespace

void LevelManager::ShowWinScreen() {
  SetShown(NextButton, false);
  SetShown(winShare, false);
  SetShown(AnimationScreen, true);
  SetShown(LevelCompleteScreen, true);
  if (AdController::controller) AdController::controller->RequestNativeExpressAdView();
  LevelRoutine = StartRoutine(WaitAndShow(kResultFollowUpSeconds, GameState::Win));
}

void LevelManager::ShowFailScreen() {
  SetShown(LevelFailedAnimation, true);
  SetShown(LevelFailedScreen, true);
  if (AdController::controller) AdController::controller->RequestNativeExpressAdView();
  // The life is spent as the screen opens, so leaving before the buttons appear does not save it.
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
  // Stops the pending follow-up, so a call made before the 5 seconds are over is not repeated by
  // the routine, which would count the same win twice.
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
  if (AdController::controller) AdController::controller->showNativeAdmob();
  StopRoutine(ShowAdRoutine);
  ShowAdRoutine = StartRoutine(ShowingAd(kAdStepSeconds));
}

Routine LevelManager::ShowingAd(float waitTime) {
  co_await WaitForSeconds(waitTime);
  showAds();
}

void LevelManager::showAds() {
  // Placed before the early returns below, so the reset happens even without an ad controller or a
  // network.
  if (isBossLevel)
    ResetBossValue();
  else
    ResetNormalValue();
  StopRoutine(ShowAdRoutine);
  AdController* ads = AdController::controller.get();
  if (!ads) return;
  if (!ads->isNetworkAvailable()) {
    Log::Write("No Network");
    return;
  }
  // The log's level number is not the threshold.
  if (currentLevel < kFirstLevelWithInterstitial) {
    Log::Write("AD - no need to show ad before 13 level");
  } else {
    // web-view screens: the house page first, with the network's ad over it
    if (ads->showHtmlAd) {
      if (auto* popup = FindHtmlScreen<WebViewPopup>(world(), kLevelPopup)) popup->HidePopupHtml();
      levelComplete = true;
      if (auto* page = FindHtmlScreen<WebViewInterstitial>(world(), kBeforeInterstitial))
        page->showInterstitialHtml();
    }
    // Facebook takes precedence: while it is on, AdMob steps in only when there is no InGameFBAd
    // object.
    if (ads->facebookOn) {
      ads->showingLevelEndAd = true;
      Log::Write("AD - ShowFB");
      if (InGameFBAd::instance)
        InGameFBAd::instance->ShowFBInterstitial();
      else if (ads->admobOn)
        ads->ShowAdmobInterstitial();
    } else if (ads->admobOn) {
      ads->showingLevelEndAd = true;
      Log::Write("AD - Admob");
      ads->ShowAdmobInterstitial();
    }
  }
  // Cleared on both branches, so the flag set above lasts only for the show call.
  ads->showingLevelEndAd = false;
  ads->HideBanners();
}

}  // namespace m3
