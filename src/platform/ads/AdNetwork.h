#pragma once

#include <memory>
#include <string>

#include "platform/ads/Ad.h"

namespace m3 {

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
};

// The two networks the game uses; either may be missing (a build without it).
struct AdNetworks {
  AdNetwork* admob = nullptr;
  AdNetwork* audience = nullptr;
};

}  // namespace m3
