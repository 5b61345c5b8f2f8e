#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/analytics/AnalyticsService.h"

namespace m3 {

// What a level attempt came to, beside its number and score.
struct LevelFigures {
  int stars = 0;
  int movesUsed = 0;
  int boostsUsed = 0;
};

enum class AnalyticsAd { interstitial, rewarded, banner, native };
enum class AnalyticsNetwork { admob, fb };
enum class AnalyticsReward { lives, gems, goOn, coins };

// The sender of the game's analytics events, one for the run. Events go to the world's analytics
// service; with the stored "AnalyticsOn" at 0 (SetEnabled) nothing is sent. Each event is counted
// under the level given, else under the level open now (`currentLevel`, given by the scene).
class AnalyticsIntegration : public Component {
 public:
  static constexpr const char* kOnKey = "AnalyticsOn";

  static inline Ref<AnalyticsIntegration> instance;

  // The level in play or opened from the map; none on the map.
  std::function<std::optional<int>()> currentLevel;

  void LevelComplete(int levelNo, int levelScore);
  void LevelFailed(int levelNo, int levelScore);
  void BoosteAdShowing(int coins, std::string adtype);
  void RewardAdshowing(std::string adtype);
  void AfterLevelAd(std::string adtype);
  void BeforeLevelAd(std::string adtype);
  void RateUS(std::string level);

  // The same events with the attempt's figures after the two keys above.
  void LevelComplete(int levelNo, int levelScore, const LevelFigures& figures);
  void LevelFailed(int levelNo, int levelScore, const LevelFigures& figures);
  // "LevelStart": a level's board is being prepared for play.
  void LevelStart(int levelNo);
  // "AdShown": an ad reached the screen.
  void AdShown(AnalyticsAd kind, AnalyticsNetwork network, std::optional<int> level);
  // "RewardGranted": a watched ad paid out.
  void RewardGranted(AnalyticsReward what, int amount, AnalyticsNetwork network,
                     std::optional<int> level);
  // "PurchaseCredited": a completed order's gems were credited.
  void PurchaseCredited(std::string_view order, std::string_view product, int gems);

  static std::string_view Name(AnalyticsAd kind);
  static std::string_view Name(AnalyticsNetwork network);
  static std::string_view Name(AnalyticsReward what);

  // The stored setting: read once, then kept here, so a send costs no store read.
  bool enabled() const;
  void SetEnabled(bool on);

 protected:
  // Before the first frame: the first sender is kept across scene loads, later ones go.
  void Start() override;

 private:
  void Send(std::string name, AnalyticsKeys keys, std::string_view logLine,
            std::optional<int> level);

  mutable std::optional<bool> enabled_;
};

}  // namespace m3
