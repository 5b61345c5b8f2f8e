#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ads/Ad.h"

namespace m3 {

class AdNetwork;

// A second AdMob component, independent of the ad controller: nothing in the game calls it.
// Present in a scene, it asks for an interstitial at its start. One instance across scene loads.
class GoogleMobileAdsScript : public Component {
 public:
  static inline Ref<GoogleMobileAdsScript> advertise;

  std::string androidBanner = "ca-app-pub-3940256099942544/6300978111";
  std::string androidInterstitial = "ca-app-pub-3940256099942544/1033173712";
  AdSize adSize{320, 50};  // the standard banner
  AdPosition adPosition = AdPosition::Bottom;

  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<BannerAd> bannerView;

  void ShowInterstitial();
  void LoadInterstitial();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  AdNetwork* network() const;
};

}  // namespace m3
