#pragma once

#include <memory>
#include <string>

#include "platform/ads/Ad.h"

namespace m3 {

class AdPresenter;

// One ad network's client: it makes the ads of each kind. A network without a kind gives null.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                                 AdPosition position) = 0;
  virtual std::shared_ptr<NativeExpressAd> CreateNativeExpress(std::string unitId, AdSize size,
                                                               AdPosition position) = 0;
  // The network's shared rewarded video: the same object on every call.
  virtual std::shared_ptr<RewardedVideoAd> RewardedVideo() = 0;
  // The height of the screen in the network's points, where it places a banner at the bottom.
  virtual float ScreenHeight() const = 0;

  // Where a network of our own shows its ads: the scene sets it, and takes it back when it goes
  // (only if it is still the one set). A network that draws its own ads ignores both.
  virtual void SetPresenter(AdPresenter* /*presenter*/) {}
  virtual void RemovePresenter(AdPresenter* /*presenter*/) {}
};

// The two networks the game uses; either may be missing (a build without it).
struct AdNetworks {
  AdNetwork* admob = nullptr;
  AdNetwork* audience = nullptr;
};

}  // namespace m3
