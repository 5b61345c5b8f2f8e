#include "ads/AdController.h"

#include <exception>

#include "ads/InGameFBAd.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/ads/AdNetwork.h"

namespace m3 {

namespace {

constexpr AdSize kSmartBanner{0, 50};
constexpr AdSize kNativeExpressSize{360, 320};

}  // namespace

void AdController::Awake() {
  if (!KeepSingleInstance(*this, controller)) return;
  RegisterOperation("CheckReward", [this] { CheckReward(); });
  RegisterOperation("CheckForReward", [this] { CheckForReward(); });
  RegisterOperation("GiveFailOverReward", [this] { GiveFailOverReward(); });
  RegisterOperation("ResetBool", [this] { ResetBool(); });
}

void AdController::Start() {
  // A copy made by a later scene load goes at the end of this frame and loads nothing.
  if (controller != this) return;
  if (!admobOn) return;
  loadAdmobInterstitial();
  RequestRewardBasedVideo();
}

void AdController::OnDestroy() {
  if (controller != this) return;
  for (const std::shared_ptr<Ad>& ad :
       {std::shared_ptr<Ad>(interstitialAdMob), std::shared_ptr<Ad>(bannerViewAdmob),
        std::shared_ptr<Ad>(nativeExpressAdView)})
    if (ad) ad->Destroy();
  // The rewarded video is the network's own; it only stops answering us.
  if (rewardBasedVideo) rewardBasedVideo->callbacks = {};
}

AdNetwork* AdController::admob() const {
  const AdNetworks* networks = world().services().ads;
  return networks ? networks->admob : nullptr;
}

AdNetwork* AdController::audience() const {
  const AdNetworks* networks = world().services().ads;
  return networks ? networks->audience : nullptr;
}

bool AdController::isNetworkAvailable() {
  // A world without a device is one with the network always there.
  const Device* device = world().services().device;
  if (device && !device->networkReachable()) {
    Log::Write("Error. Check internet connection!");
    return false;
  }
  Log::Write("Network. Availalbe!");
  return true;
}

// ---- Interstitial ----

void AdController::loadAdmobInterstitial() {
  AdNetwork* network = admob();
  if (!network) return;
  try {
    if (interstitialAdMob) interstitialAdMob->Destroy();
    interstitialAdMob = network->CreateInterstitial(androidInterstitial);
    if (!interstitialAdMob) return;
    const uint64_t serial = ++interstitialSerial_;
    interstitialAdMob->callbacks.failedToLoad = [](const std::string& message) {
      Log::Write("Admob - HandleInterstitialFailedToLoad event received with message: " + message);
    };
    interstitialAdMob->callbacks.closed = [this, serial] { OnInterstitialClosed(serial); };
    interstitialAdMob->Load({});
  } catch (const std::exception&) {
    // A network that cannot make or load the ad leaves the game without one.
  }
}

void AdController::ShowAdmobInterstitial() {
  if (!interstitialAdMob || !interstitialAdMob->IsLoaded()) return;
  try {
    interstitialAdMob->Show();
    // Coming back from it shows no second one, which the reload might already have ready.
    noAdResume = true;
    ReportShown(AnalyticsAd::interstitial, AnalyticsNetwork::admob);
  } catch (const std::exception&) {
  }
}

void AdController::DestroyAdmobInterstitial() {
  if (!interstitialAdMob) return;
  Log::Write("Admob - DestroyAdmobInterstitial");
  interstitialAdMob->Destroy();
  interstitialAdMob.reset();
  loadAdmobInterstitial();
}

void AdController::OnInterstitialClosed(uint64_t serial) {
  loadAdmobInterstitial();
  // Only the interstitial that stood in for the video pays, and only once.
  if (!isFailedRewardVideo || serial != failOverSerial_) return;
  failOverSerial_ = 0;
  if (fromBooster) {
    Log::Write("give coins to user");
    CheckForReward();
  } else {
    Log::Write("give user gems/lifes");
    Invoke("GiveFailOverReward", 2);
  }
}

// ---- Banner ----

void AdController::ShowAdmobBanner() {
  LoadAdmodBanner();
}

void AdController::LoadAdmodBanner() {
  AdNetwork* network = admob();
  if (!network) return;
  try {
    // One banner at a time: a second request replaces the first.
    if (bannerViewAdmob) bannerViewAdmob->Destroy();
    bannerViewAdmob = network->CreateBanner(androidBanner, kSmartBanner, AdPosition::Bottom);
    if (!bannerViewAdmob) return;
    std::weak_ptr<BannerAd> banner = bannerViewAdmob;
    bannerViewAdmob->callbacks.loaded = [this, banner] {
      if (const std::shared_ptr<BannerAd> live = banner.lock()) {
        live->Show();
        ReportShown(AnalyticsAd::banner, AnalyticsNetwork::admob);
      }
    };
    bannerViewAdmob->callbacks.failedToLoad = [](const std::string& message) {
      Log::Write("Admob - HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerViewAdmob->Load({});
  } catch (const std::exception&) {
  }
}

void AdController::HideAdmobBanner() {
  if (bannerViewAdmob) DestroyAdmobBanner();
}

void AdController::HideBanners() {
  if (admobOn) HideAdmobBanner();
  if (facebookOn && InGameFBAd::instance) InGameFBAd::instance->HideBanner();
}

void AdController::DestroyAdmobBanner() {
  if (!bannerViewAdmob) return;
  bannerViewAdmob->Destroy();
  bannerViewAdmob.reset();
}

// ---- Native express ----

void AdController::RequestNativeExpressAdView() {
  RequestNativeExpress(true);
}

void AdController::RequestNativeExpressAdViewPause() {
  RequestNativeExpress(false);
}

void AdController::RequestNativeExpress(bool hidden) {
  Log::Write("Adunit Id - " + nativeAndroidAd);
  AdNetwork* network = admob();
  if (!network) return;
  // One at a time: the result menu's and the pause menu's never stack.
  if (nativeExpressAdView) nativeExpressAdView->Destroy();
  nativeExpressAdView =
      network->CreateNativeExpress(nativeAndroidAd, kNativeExpressSize, AdPosition::Center);
  if (!nativeExpressAdView) return;
  nativeExpressAdView->callbacks.failedToLoad = [](const std::string& message) {
    Log::Write("Admob - HandleNativeExpressAdFailedToReceiveAd event received with message: " +
               message);
  };
  nativeExpressAdView->Load({});
  if (hidden)
    nativeExpressAdView->Hide();
  else
    showNativeAdmob();
}

void AdController::showNativeAdmob() {
  if (!nativeExpressAdView) return;
  try {
    // One that never filled shows nothing.
    const bool filled = nativeExpressAdView->IsLoaded();
    nativeExpressAdView->Show();
    if (filled) ReportShown(AnalyticsAd::native, AnalyticsNetwork::admob);
  } catch (const std::exception&) {
    Log::Write("Catch - showNativeAdmob");
  }
}

void AdController::HideNativeAdmob() {
  if (!nativeExpressAdView) return;
  try {
    nativeExpressAdView->Destroy();
  } catch (const std::exception&) {
    Log::Write("Catch - HideNativeAdmob");
  }
  nativeExpressAdView.reset();
}

}  // namespace m3
