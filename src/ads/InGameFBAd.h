#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ads/Ad.h"

namespace m3 {

class AdController;
class AdNetwork;

// The Audience Network's ads in the game scene, serving the ad controller: a banner, an
// interstitial and a second interstitial used as a rewarded ad. One that is not ready falls back
// to AdMob's counterpart.
class InGameFBAd : public Component {
 public:
  static inline Ref<InGameFBAd> instance;

  std::shared_ptr<BannerAd> adView;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<InterstitialAd> rewardinterstitialAd;
  bool isLoaded = false;
  bool isRLoaded = false;
  RoutineHandle AdLoaderCustom;

  void LoadFBBanner();
  void HideBanner();
  void LoadFBInterstitial();
  void LoadFBRewardInterstitial();
  void ShowFBInterstitial();
  void ShowRewadFBInterstitial();
  void ShowOnlyFBInterstitial();
  void CheckForReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine LoadAfterStart();
  AdNetwork* network() const;
  // A shown interstitial is replaced at once by the next one; the shown one is kept until it
  // closes, so its impression still arrives.
  void Retire(std::shared_ptr<InterstitialAd> shown);
  void RewardOnImpression();

  std::vector<std::shared_ptr<InterstitialAd>> showing_;
};

}  // namespace m3
