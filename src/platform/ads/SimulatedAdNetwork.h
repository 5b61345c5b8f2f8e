#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace m3 {

class World;

struct SimulatedAdSettings {
  std::string network = "admob";  // names its ads on the screen and in the reports
  double fillRate = 1;            // 0 to 1: the share of loads that fill
  double latency = 0.5;           // seconds of the world's unscaled time from a load to its answer
  bool failEverything = false;    // every load fails with failMessage
  std::string failMessage = "Network error";
  std::string noFillMessage = "No fill";
  uint64_t seed = 0;  // of the fill decisions
  std::string rewardType = "coins";
  double rewardAmount = 1;
  float screenHeight = 960;
  // Takes loads and shows and puts what it has on the screen, but never answers by itself: a
  // replay's network, whose answers come from the recording.
  bool silent = false;
};

// An ad network of our own that serves every kind of ad. Loads are answered by its own thread
// after the latency; which fill is drawn there from a random source of its own, one draw per load
// in the order of the loads, so one seed gives the same ads at the same frames. Shows are put on
// the screen by the presenter (main thread); a full-screen ad leaves the app as on a phone: the
// world is paused while it shows and resumed when the player closes it, before the network says
// Closed. Every answer goes through Ad::Report from the network's thread.
class SimulatedAdNetwork : public AdNetwork {
 public:
  SimulatedAdNetwork(World& world, SimulatedAdSettings settings);
  // Joins the network's thread once the answers asked for so far are posted; later requests of
  // ads still alive get no answer.
  ~SimulatedAdNetwork() override;

  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId) override;
  std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                         AdPosition position) override;
  std::shared_ptr<NativeExpressAd> CreateNativeExpress(std::string unitId, AdSize size,
                                                       AdPosition position) override;
  std::shared_ptr<RewardedVideoAd> RewardedVideo() override;
  float ScreenHeight() const override;
  void SetPresenter(AdPresenter* presenter) override;
  void RemovePresenter(AdPresenter* presenter) override;

  const SimulatedAdSettings& settings() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<RewardedVideoAd> rewardedVideo_;
};

}  // namespace m3
