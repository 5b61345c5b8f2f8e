#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/Ad.h"

namespace m3 {

class AdNetwork;

// The main menu's interstitials, one of each network, on their own.
class MainMenuFB : public Component {
 public:
  static inline Ref<MainMenuFB> instance;

  // ---- Settings ----
  std::string FBInterstitial;            // Audience Network placement
  std::string admobInterstitialAndroid;  // AdMob unit
  bool showFacebookAd = false;
  bool showAdmob = false;

  std::shared_ptr<InterstitialAd> interstitialAd;  // Audience Network
  bool isLoaded = false;
  std::shared_ptr<InterstitialAd> interstitial;  // AdMob

  void LoadFBInterstitial();
  void LoadAdmobInterstitial();
  void ShowFBInterstitial();
  void ShowAdMobInterstitial();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  AdNetwork* Network(bool audience) const;
};

}  // namespace m3
