/*
 * Pays for watched AdMob videos, reports shown ads and rewards, and decides whether a return to
 * the app brings an interstitial. RequestRewardBasedVideo has to run first: it fetches the video,
 * attaches its callbacks and loads it. The close callback then invokes CheckReward or
 * CheckForReward by name after a delay, and both load the next video once they have paid. The
 * flags fromBooster, noAdResume, onShareTouch and isFailedRewardVideo carry the state between a
 * show, its close and the return to the app.
 */
#include <fmt/format.h>

#include "ads/AdController.h"
#include "ads/InGameFBAd.h"
#include "ads/LogText.h"
#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

// Rewards follow the close by these delays, as the game needs to be back in front first.
constexpr double kRewardAfterClose = 1;
// Longer than the reward delay, so a close that is reported shortly after the return still finds
// fromBooster set.
constexpr double kFlagsAfterReturn = 2;

}  // namespace

AnalyticsReward RewardKindOf(RewardedAdsType reward) {
  switch (reward) {
    case RewardedAdsType::GetLifes:
      return AnalyticsReward::lives;
    case RewardedAdsType::GetGems:
      return AnalyticsReward::gems;
    case RewardedAdsType::GetGoOn:
      return AnalyticsReward::goOn;
  }
  // A value outside the three cases is counted as gems.
  return AnalyticsReward::gems;
}

void AdController::RequestRewardBasedVideo() {
  AdNetwork* network = admob();
  if (!network) return;
  rewardBasedVideo = network->RewardedVideo();
  if (!rewardBasedVideo) return;
  // Callbacks are attached on the first successful request; later calls go straight to loading,
  // which relies on the network handing back the same video object.
  if (!rewardBasedEventHandlersSet) {
    RegisterRewardedVideoCallbacks();
    rewardBasedEventHandlersSet = true;
  }
  buildRewardVideo();
}

void AdController::RegisterRewardedVideoCallbacks() {
  AdCallbacks& on = rewardBasedVideo->callbacks;
  on.failedToLoad = [](const std::string& message) {
    Log::Write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  };
  on.rewarded = [](const std::string& type, double amount) {
    Log::Write(
        fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", amount, type));
  };
  // The close pays whether or not the network reported the reward: a video closed early too.
  on.closed = [this] {
    // Read at the close and not when the delayed call runs, because ResetBool may have cleared the
    // flag by then.
    if (fromBooster) {
      Log::Write("HandleRewardBasedVideoClosed event received for booster ");
      Invoke("CheckForReward", kRewardAfterClose);
    } else {
      Log::Write("HandleRewardBasedVideoClosed event received for gems/lifes");
      Invoke("CheckReward", kRewardAfterClose);
    }
  };
}

// Clears the flags of the previous ad as well as loading, so it has to come after the reward is
// paid.
void AdController::buildRewardVideo() {
  fromBooster = false;
  noAdResume = false;
  if (rewardBasedVideo) rewardBasedVideo->Load({}, androidInterstitialReward);
}

void AdController::showRewardVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    Log::Write("Admob - showRewardVideo");
    rewardBasedVideo->Show();
    ReportShown(AnalyticsAd::rewarded, AnalyticsNetwork::admob);
    return;
  }
  Log::Write("Admob - not loaded video");
  isFailedRewardVideo = true;
  // Asked before the show, which may change the answer. With no interstitial ready,
  // failOverSerial_ keeps its value and no new close is marked as paying.
  const bool standIn = interstitialAdMob && interstitialAdMob->IsLoaded();
  ShowAdmobInterstitial();
  if (standIn) failOverSerial_ = interstitialSerial_;
}

void AdController::ShowNetworkRewardedAd() {
  if (facebookOn && InGameFBAd::instance)
    InGameFBAd::instance->ShowRewadFBInterstitial();
  else if (admobOn)
    showRewardVideo();
}

// Callers run this before CheckRewardedAds, so it reads currentReward as it stood before that
// call. With rewardedGems at 5, GetGems reports an amount of 5, while GetLifes and GetGoOn report
// 1.
void AdController::CountRewardGranted(AnalyticsNetwork source) {
  const InitScript* progress = InitScript::Instance.get();
  if (!progress) return;
  const AnalyticsReward what = RewardKindOf(progress->currentReward);
  ReportGranted(what, source, what == AnalyticsReward::gems ? progress->rewardedGems : 1);
}

// The tally counts even when there is no analytics instance. A rewarded ad is reported by
// fromBooster, so callers must report before that flag is cleared.
void AdController::ReportShown(AnalyticsAd kind, AnalyticsNetwork network) {
  tally.CountShown(kind, network);
  AnalyticsIntegration* analytics = AnalyticsIntegration::instance.get();
  if (!analytics) return;
  analytics->AdShown(kind, network, std::nullopt);
  const std::string name(AnalyticsIntegration::Name(network));
  if (kind == AnalyticsAd::rewarded) {
    if (fromBooster)
      analytics->BoosteAdShowing(coinReward, name);
    else
      analytics->RewardAdshowing(name);
  } else if (kind == AnalyticsAd::interstitial && showingLevelEndAd) {
    analytics->AfterLevelAd(name);
  }
}

void AdController::ReportGranted(AnalyticsReward what, AnalyticsNetwork network, int amount) {
  tally.CountGranted(what, network);
  if (AnalyticsIntegration* analytics = AnalyticsIntegration::instance.get())
    analytics->RewardGranted(what, amount, network, std::nullopt);
}

void AdController::CheckReward() {
  Log::Write("Admob - CheckRewardinside ");
  if (InitScript* progress = InitScript::Instance.get()) {
    CountRewardGranted(AnalyticsNetwork::admob);
    progress->CheckRewardedAds();
  }
  buildRewardVideo();
}

void AdController::CheckForReward() {
  if (InitScript* progress = InitScript::Instance.get()) {
    ReportGranted(AnalyticsReward::coins, AnalyticsNetwork::admob, coinReward);
    progress->AddCoins(coinReward);
  }
  buildRewardVideo();
}

void AdController::GiveFailOverReward() {
  Log::Write("Admob - give fail over reward ");
  if (InitScript* progress = InitScript::Instance.get()) {
    CountRewardGranted(AnalyticsNetwork::admob);
    progress->CheckRewardedAds();
  }
  isFailedRewardVideo = false;
}

void AdController::ResetBool() {
  Log::Write(fmt::format("ResetBool {}", LogBool(noAdResume)));
  onShareTouch = false;
  isFailedRewardVideo = false;
  fromBooster = false;
  noAdResume = false;
}

void AdController::OnApplicationPause(bool paused) {
  if (controller != this) return;
  if (paused) {
    Log::Write("GamePaused");
    return;
  }
  // One flag is enough to suppress the interstitial. onShareTouch is dropped at once, the others
  // when ResetBool runs: after a share alone, a second return one second later shows an ad,
  // whereas with noAdResume set it is suppressed too.
  if (noAdResume || fromBooster || onShareTouch || isFailedRewardVideo) {
    Log::Write(fmt::format("GameResumed return {}", LogBool(noAdResume)));
    Log::Write(fmt::format("GameResumed share touch {}", LogBool(onShareTouch)));
    Log::Write(fmt::format("GameResumed return from booster {}", LogBool(fromBooster)));
    onShareTouch = false;
    Invoke("ResetBool", kFlagsAfterReturn);
    return;
  }
  Log::Write(fmt::format("GameResumed {}", LogBool(noAdResume)));
  ShowAdmobInterstitial();
}

}  // namespace m3
