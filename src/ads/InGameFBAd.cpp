/*
 * Loads and shows Audience Network ads, turning to AdMob through the ad controller when one is
 * missing. After a start-up delay both interstitials are requested; a show needs the loaded flag
 * as well as the pointer, passes the ad to Retire and requests the next. Shown ads wait in
 * showing_ until they close, since the rewarded one pays from its callbacks. The controller's
 * fromBooster decides between coins and the progress controller's reward, and its noAdResume keeps
 * an AdMob interstitial from following on the return.
 */
#include "ads/InGameFBAd.h"

#include <algorithm>

#include "ads/AdController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ads/AdNetwork.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

constexpr double kStartUpDelay = 3.5;
constexpr AdSize kBannerSize{0, 50};

}  // namespace

void InGameFBAd::Awake() {
  // The controller's copy from a later scene load goes with its object; the first one stays.
  if (instance && instance != this) return;
  instance = this;
}

void InGameFBAd::Start() {
  // A copy that did not become the instance requests no ads.
  if (instance != this) return;
  AdLoaderCustom = StartRoutine(LoadAfterStart());
}

Routine InGameFBAd::LoadAfterStart() {
  co_await WaitForSeconds(kStartUpDelay);
  // Tested after the wait, so the controller may appear, and facebookOn may change, during the
  // delay.
  if (AdController::controller && AdController::controller->facebookOn) {
    LoadFBInterstitial();
    LoadFBRewardInterstitial();
  }
}

void InGameFBAd::OnDestroy() {
  if (instance != this) return;
  HideBanner();
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardinterstitialAd) rewardinterstitialAd->Destroy();
  // Ads shown but not yet closed are held here and no longer by the two pointers above.
  for (const auto& shown : showing_)
    shown->Destroy();
  showing_.clear();
}

AdNetwork* InGameFBAd::network() const {
  const AdNetworks* networks = world().services().ads;
  return networks ? networks->audience : nullptr;
}

// Takes over a shown ad, which must not be null, and wraps its close callback so the ad is
// destroyed and released once closed.
void InGameFBAd::Retire(std::shared_ptr<InterstitialAd> shown) {
  // Weak, because a callback stored in the ad and owning the ad would keep it alive for good.
  std::weak_ptr<InterstitialAd> retired = shown;
  const auto closed = shown->callbacks.closed;
  shown->callbacks.closed = [this, retired, closed] {
    // The earlier callback goes first: for a rewarded ad it may be the one that pays.
    if (closed) closed();
    const auto live = retired.lock();
    if (!live) return;
    live->Destroy();
    std::erase(showing_, live);
  };
  showing_.push_back(std::move(shown));
}

// ---- Banner ----

void InGameFBAd::LoadFBBanner() {
  AdController* controller = AdController::controller.get();
  AdNetwork* audience = network();
  if (!controller || !audience) return;
  Log::Write("FB - Loading banner ad...");
  // The previous banner goes before a new one is created, so adView stands for a single strip.
  HideBanner();
  adView = audience->CreateBanner(controller->FBBanner, kBannerSize, AdPosition::Bottom);
  if (!adView) return;
  std::weak_ptr<BannerAd> banner = adView;
  adView->callbacks.loaded = [this, banner] {
    Log::Write("FB - Ad view loaded.");
    Log::Write("Android Platform");
    // Null when HideBanner has released this banner before its load was answered; nothing is shown
    // then. Otherwise a screen height of 640 and a banner height of 50 put the strip at 590.
    const auto live = banner.lock();
    AdNetwork* audience = network();
    if (!live || !audience) return;
    // The network's height is the bottom edge; the strip stands on it.
    live->ShowAt(audience->ScreenHeight() - static_cast<float>(live->size().height));
    if (AdController::controller)
      AdController::controller->ReportShown(AnalyticsAd::banner, AnalyticsNetwork::fb);
  };
  adView->callbacks.failedToLoad = [](const std::string& error) {
    Log::Write("FB - Ad view failed to load with error: " + error);
    // The AdMob banner takes over here, provided that network is on.
    if (AdController* controller = AdController::controller.get())
      if (controller->admobOn) controller->ShowAdmobBanner();
  };
  adView->callbacks.impression = [] { Log::Write("FB - Ad view logged impression."); };
  adView->callbacks.clicked = [] { Log::Write("FB - Ad view clicked."); };
  adView->Load({});
}

void InGameFBAd::HideBanner() {
  if (!adView) return;
  adView->Destroy();
  adView.reset();
}

// ---- Interstitials ----

void InGameFBAd::LoadFBInterstitial() {
  AdController* controller = AdController::controller.get();
  AdNetwork* audience = network();
  if (!controller || !audience) return;
  Log::Write("FB - Loading interstitial ad...");
  // The show methods have moved the old ad into Retire by the time they call this, so the
  // assignment does not drop an ad still on the screen.
  interstitialAd = audience->CreateInterstitial(controller->FBInterstitial);
  if (!interstitialAd) return;
  AdCallbacks& on = interstitialAd->callbacks;
  on.loaded = [this] {
    Log::Write("FB - Interstitial ad loaded.");
    isLoaded = true;
  };
  on.failedToLoad = [](const std::string& error) {
    Log::Write("FB - Interstitial ad failed to load with error: " + error);
  };
  // The impression comes while the ad is on the screen: noAdResume stays set until the return
  // from it has been suppressed, or an AdMob interstitial would follow this one at once.
  on.impression = [] { Log::Write("FB - Interstitial ad logged impression."); };
  on.clicked = [] { Log::Write("FB - Interstitial ad clicked."); };
  interstitialAd->Load({});
}

void InGameFBAd::LoadFBRewardInterstitial() {
  AdController* controller = AdController::controller.get();
  AdNetwork* audience = network();
  if (!controller || !audience) return;
  Log::Write("FB - R Loading interstitial ad...");
  // Uses the same placement as the plain interstitial; the callbacks below are what make this one
  // pay.
  rewardinterstitialAd = audience->CreateInterstitial(controller->FBInterstitial);
  if (!rewardinterstitialAd) return;
  AdCallbacks& on = rewardinterstitialAd->callbacks;
  on.loaded = [this] {
    Log::Write("FB - R Interstitial ad loaded.");
    isRLoaded = true;
  };
  on.failedToLoad = [](const std::string& error) {
    Log::Write("FB - R Interstitial ad failed to load with error: " + error);
  };
  // Paid when shown, not when closed; a close reported before the impression stands for it, so
  // every shown ad pays once whatever order its answers come in.
  auto paid = std::make_shared<bool>(false);
  on.impression = [this, paid] {
    Log::Write("FB - R Interstitial ad logged impression.");
    if (!*paid) RewardOnImpression();
    *paid = true;
  };
  on.closed = [this, paid] {
    if (!*paid) RewardOnImpression();
    *paid = true;
  };
  on.clicked = [] { Log::Write("FB - R Interstitial ad clicked."); };
  rewardinterstitialAd->Load({});
}

// Runs once per rewarded ad, guarded by the caller's paid flag.
void InGameFBAd::RewardOnImpression() {
  AdController* controller = AdController::controller.get();
  if (!controller) return;
  if (!controller->fromBooster) {
    if (InitScript* progress = InitScript::Instance.get()) {
      // Counted first, while currentReward is still as the button left it for this ad.
      controller->CountRewardGranted(AnalyticsNetwork::fb);
      progress->CheckRewardedAds();
    }
    return;
  }
  // Cleared so that the next rewarded ad is not taken for a coin video.
  controller->fromBooster = false;
  CheckForReward();
}

// Paid while the ad is still on the screen, so noAdResume is left for the return to clear.
void InGameFBAd::CheckForReward() {
  // Loads no further ad, unlike the controller's method of the same name, because
  // ShowRewadFBInterstitial requests the next one itself.
  AdController* controller = AdController::controller.get();
  if (!controller) return;
  if (InitScript* progress = InitScript::Instance.get()) {
    controller->ReportGranted(AnalyticsReward::coins, AnalyticsNetwork::fb, controller->coinReward);
    progress->AddCoins(controller->coinReward);
  }
}

void InGameFBAd::ShowFBInterstitial() {
  AdController* controller = AdController::controller.get();
  if (isLoaded && interstitialAd) {
    interstitialAd->Show();
    if (controller) {
      controller->noAdResume = true;
      controller->ReportShown(AnalyticsAd::interstitial, AnalyticsNetwork::fb);
    }
    // Cleared before the next load is requested, as that ad's loaded callback sets it again and a
    // later reset would hide a ready ad.
    isLoaded = false;
    Retire(std::move(interstitialAd));
    LoadFBInterstitial();
    return;
  }
  if (controller && controller->admobOn) controller->ShowAdmobInterstitial();
}

void InGameFBAd::ShowRewadFBInterstitial() {
  AdController* controller = AdController::controller.get();
  if (isRLoaded && rewardinterstitialAd) {
    // Done before Show: an impression clears fromBooster, and a report made after it would name a
    // coin video as an ordinary reward.
    if (controller) {
      controller->noAdResume = true;
      controller->ReportShown(AnalyticsAd::rewarded, AnalyticsNetwork::fb);
    }
    rewardinterstitialAd->Show();
    isRLoaded = false;
    // Must precede the load, which overwrites the pointer; the callbacks that pay depend on the
    // shown ad staying alive.
    Retire(std::move(rewardinterstitialAd));
    LoadFBRewardInterstitial();
    return;
  }
  if (controller && controller->admobOn) controller->showRewardVideo();
}

void InGameFBAd::ShowOnlyFBInterstitial() {
  // No AdMob ad steps in here, and noAdResume is left as it was.
  if (!isLoaded || !interstitialAd) return;
  interstitialAd->Show();
  if (AdController::controller)
    AdController::controller->ReportShown(AnalyticsAd::interstitial, AnalyticsNetwork::fb);
  isLoaded = false;
  Log::Write("FB - Showing Interstitial");
  Retire(std::move(interstitialAd));
  LoadFBInterstitial();
}

}  // namespace m3
