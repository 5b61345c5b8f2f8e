#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace m3 {

class MainThreadQueue;

// What a scripted ad was asked to do, in order.
struct ScriptedAdCall {
  enum class Kind { Load, Show, Hide, Dispose };
  Kind kind = Kind::Load;
  uint64_t ticket = 0;                    // of a load or show
  AdRequest request;                      // of a load
  std::optional<float> verticalPosition;  // of a banner's show

  friend bool operator==(const ScriptedAdCall&, const ScriptedAdCall&) = default;
};

// The record every scripted ad keeps, whatever its kind, and the answers a test gives. Answers
// go through Ad::Report, so they may come from any thread, in any order, any number of times.
struct ScriptedAdLog {
  std::vector<ScriptedAdCall> calls;
  uint64_t lastLoad = 0;  // 0: never asked
  uint64_t lastShow = 0;
};

// The headless ad network: nothing loads by itself; a test answers each load and show.
class ScriptedAdNetwork : public AdNetwork {
 public:
  explicit ScriptedAdNetwork(MainThreadQueue& queue, bool hasRewardedVideo = true)
      : queue_(queue), hasRewardedVideo_(hasRewardedVideo) {}

  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId) override;
  std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                         AdPosition position) override;
  std::shared_ptr<NativeExpressAd> CreateNativeExpress(std::string unitId, AdSize size,
                                                       AdPosition position) override;
  std::shared_ptr<RewardedVideoAd> RewardedVideo() override;
  float ScreenHeight() const override { return screenHeight; }

  float screenHeight = 960;

  // Every ad made, oldest first, with its record.
  struct Made {
    std::shared_ptr<Ad> ad;
    std::shared_ptr<ScriptedAdLog> log;
  };
  const std::vector<Made>& made() const { return made_; }
  // The last ad made of that unit (the rewarded video's unit is that of its last load); null when
  // none.
  const Made* Last(const std::string& unitId) const;

  // The answers to the last load or show of an ad.
  static void FinishLoad(const Made& ad, bool filled, const std::string& message = "No fill");
  static void Answer(const Made& ad, AdEventKind kind);  // to the last show

 private:
  MainThreadQueue& queue_;
  bool hasRewardedVideo_;
  std::vector<Made> made_;
  std::shared_ptr<RewardedVideoAd> rewardedVideo_;
};

}  // namespace m3
