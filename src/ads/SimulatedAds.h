#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace m3 {

class World;

// The settings of the two networks of our own: admob and fb.
struct SimulatedAdsSettings {
  SimulatedAdSettings admob;
  SimulatedAdSettings fb;

  // The desktop game's: both fill every load after half a second.
  static SimulatedAdsSettings Game(uint64_t seed);
  // A headless play's without --ads: nothing ever fills, so a level plays as it did before ads.
  static SimulatedAdsSettings NeverFill(uint64_t seed);
  // A replay's: the networks put what they are given on the screen but answer nothing by
  // themselves, as the recording's answers are delivered to the ads instead.
  static SimulatedAdsSettings Silent(uint64_t seed);
  // Then --ads NETWORKS over them; the error naming the bad part, empty when good.
  std::string Apply(std::string_view networks);
};

// The two networks for one world, which must outlive them; the world's services name them once
// Attach has run (before the scene is built, whose house ads show what they serve).
class SimulatedAds {
 public:
  SimulatedAds(World& world, const SimulatedAdsSettings& settings);
  // Takes the networks out of the world's services, which outlive them.
  ~SimulatedAds();
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;
  void Attach();

 private:
  World& world_;
  SimulatedAdNetwork admob_;
  SimulatedAdNetwork fb_;
  AdNetworks networks_{&admob_, &fb_};
};

}  // namespace m3
