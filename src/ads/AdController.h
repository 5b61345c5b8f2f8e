#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdTally.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/Ad.h"
#include "progress/RewardedAdsType.h"

namespace m3 {

class AdNetwork;

// Decides which ad shows when: banners, interstitials after a level and on every return to the
// app, native ads with the result and pause menus, and rewarded videos whose close turns into a
// reward through the progress controller. One instance across scene loads; a later copy destroys
// its own object.
class AdController : public Component {
 public:
  static inline Ref<AdController> controller;

  // ---- Settings ----
  bool admobOn = true;
  bool facebookOn = true;  // preferred for interstitials and rewarded ads
  // The web-view ad screens: kept as a setting; the screens themselves are not in this build.
  bool showHtmlAd = false;
  int coinReward = 1;  // coins for a video watched from the boost coin screen
  // Google's published sample units and made-up Audience Network placements: a build for a store
  // sets its own.
  std::string androidBanner = "ca-app-pub-3940256099942544/6300978111";
  std::string androidInterstitial = "ca-app-pub-3940256099942544/1033173712";
  std::string androidInterstitialReward = "ca-app-pub-3940256099942544/5224354917";
  std::string nativeAndroidAd = "ca-app-pub-3940256099942544/2247696110";
  std::string FBBanner = "1234567890123456_1000000000000001";
  std::string FBInterstitial = "1234567890123456_1000000000000002";

  // ---- Run-time state ----
  bool fromBooster = false;  // the rewarded ad now shown pays coins
  bool noAdResume = false;   // the next return to the app shows no interstitial
  bool onShareTouch = false;
  bool isFailedRewardVideo = false;  // an interstitial stands in for a video that was not ready
  bool rewardBasedEventHandlersSet = false;
  std::shared_ptr<BannerAd> bannerViewAdmob;
  std::shared_ptr<InterstitialAd> interstitialAdMob;
  std::shared_ptr<NativeExpressAd> nativeExpressAdView;
  std::shared_ptr<RewardedVideoAd> rewardBasedVideo;

  // What this run showed and paid.
  AdTally tally;
  // Set while the level's end asks for its interstitial, so its report names the moment.
  bool showingLevelEndAd = false;

  // ---- AdMob ----
  void loadAdmobInterstitial();
  void ShowAdmobInterstitial();
  void DestroyAdmobInterstitial();
  void RequestRewardBasedVideo();
  void buildRewardVideo();
  void showRewardVideo();
  void ShowAdmobBanner();
  void LoadAdmodBanner();
  void HideAdmobBanner();
  void DestroyAdmobBanner();
  // Both networks' banners, each when its network is on.
  void HideBanners();
  void RequestNativeExpressAdView();
  void RequestNativeExpressAdViewPause();
  void showNativeAdmob();
  void HideNativeAdmob();
  bool isNetworkAvailable();

  // ---- Rewards ----
  void CheckReward();
  void CheckForReward();
  void GiveFailOverReward();
  void ResetBool();

  // The rewarded ad of a watch-video button, once its flags are set: Audience Network when on
  // (which falls back to AdMob), else AdMob.
  void ShowNetworkRewardedAd();
  // Counts a grant of the progress controller's current reward.
  void CountRewardGranted(AnalyticsNetwork source);
  // Every ad that reached the screen and every reward paid: counted and reported to analytics.
  void ReportShown(AnalyticsAd kind, AnalyticsNetwork network);
  void ReportGranted(AnalyticsReward what, AnalyticsNetwork network, int amount);

  // The networks the world offers; null when the build has none.
  AdNetwork* admob() const;
  AdNetwork* audience() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void RegisterRewardedVideoCallbacks();
  void RequestNativeExpress(bool hidden);
  void OnInterstitialClosed(uint64_t serial);

  uint64_t interstitialSerial_ = 0;  // of the current AdMob interstitial
  // The interstitial shown in place of a video that was not ready; only its close pays.
  uint64_t failOverSerial_ = 0;
};

AnalyticsReward RewardKindOf(RewardedAdsType reward);

}  // namespace m3
