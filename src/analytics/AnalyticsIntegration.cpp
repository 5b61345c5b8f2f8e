#include "analytics/AnalyticsIntegration.h"

#include <utility>

#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "platform/Store.h"
#include "platform/World.h"

namespace m3 {

namespace {

AnalyticsKeys LevelKeys(int levelNo, int levelScore) {
  return {{"number", int64_t{levelNo}}, {"score", int64_t{levelScore}}};
}

AnalyticsKeys LevelKeys(int levelNo, int levelScore, const LevelFigures& figures) {
  AnalyticsKeys keys = LevelKeys(levelNo, levelScore);
  keys.emplace_back("stars", int64_t{figures.stars});
  keys.emplace_back("movesUsed", int64_t{figures.movesUsed});
  keys.emplace_back("boostsUsed", int64_t{figures.boostsUsed});
  return keys;
}

AnalyticsKeys AdTypeKeys(std::string adtype) {
  return {{"adType", std::move(adtype)}};
}

}  // namespace

void AnalyticsIntegration::Start() {
  KeepSingleInstance(*this, instance);
}

bool AnalyticsIntegration::enabled() const {
  if (!enabled_) enabled_ = world().store().GetInt(kOnKey, 1) != 0;
  return *enabled_;
}

void AnalyticsIntegration::SetEnabled(bool on) {
  enabled_ = on;
  Store& store = world().store();
  store.SetInt(kOnKey, on ? 1 : 0);
  store.Save();
}

void AnalyticsIntegration::Send(std::string name, AnalyticsKeys keys, std::string_view logLine,
                                std::optional<int> level) {
  if (!enabled()) return;
  if (!level && currentLevel) level = currentLevel();
  if (AnalyticsService* service = world().services().analytics)
    service->SendCustomEvent({.name = std::move(name),
                              .keys = std::move(keys),
                              .level = level,
                              .time = world().time().unscaledTime});
  Log::Write(logLine);
}

void AnalyticsIntegration::LevelComplete(int levelNo, int levelScore) {
  Send("LevelComplete", LevelKeys(levelNo, levelScore), "AN - Levelcomplete", levelNo);
}

void AnalyticsIntegration::LevelFailed(int levelNo, int levelScore) {
  Send("LevelFailed", LevelKeys(levelNo, levelScore), "AN - LevelFailed", levelNo);
}

void AnalyticsIntegration::BoosteAdShowing(int coins, std::string adtype) {
  Send("BoosterAd", {{"coins", int64_t{coins}}, {"adType", std::move(adtype)}},
       "AN - BoosteAdShowing", std::nullopt);
}

void AnalyticsIntegration::RewardAdshowing(std::string adtype) {
  Send("RewardAd", AdTypeKeys(std::move(adtype)), "AN - RewardAdshowing", std::nullopt);
}

void AnalyticsIntegration::AfterLevelAd(std::string adtype) {
  Send("AfterLevelAd", AdTypeKeys(std::move(adtype)), "AN - LevelCompleteAd", std::nullopt);
}

void AnalyticsIntegration::BeforeLevelAd(std::string adtype) {
  Send("BeforeLevelAd", AdTypeKeys(std::move(adtype)), "AN - BeforeLevelAd", std::nullopt);
}

void AnalyticsIntegration::RateUS(std::string level) {
  Send("RateUs", {{"AtLevel", std::move(level)}}, "AN - RateUS", std::nullopt);
}

void AnalyticsIntegration::LevelComplete(int levelNo, int levelScore, const LevelFigures& figures) {
  Send("LevelComplete", LevelKeys(levelNo, levelScore, figures), "AN - Levelcomplete", levelNo);
}

void AnalyticsIntegration::LevelFailed(int levelNo, int levelScore, const LevelFigures& figures) {
  Send("LevelFailed", LevelKeys(levelNo, levelScore, figures), "AN - LevelFailed", levelNo);
}

void AnalyticsIntegration::LevelStart(int levelNo) {
  Send("LevelStart", {{"number", int64_t{levelNo}}}, "AN - LevelStart", levelNo);
}

void AnalyticsIntegration::AdShown(AnalyticsAd kind, AnalyticsNetwork network,
                                   std::optional<int> level) {
  Send("AdShown", {{"kind", std::string(Name(kind))}, {"network", std::string(Name(network))}},
       "AN - AdShown", level);
}

void AnalyticsIntegration::RewardGranted(AnalyticsReward what, int amount, AnalyticsNetwork network,
                                         std::optional<int> level) {
  Send("RewardGranted",
       {{"what", std::string(Name(what))},
        {"amount", int64_t{amount}},
        {"network", std::string(Name(network))}},
       "AN - RewardGranted", level);
}

void AnalyticsIntegration::PurchaseCredited(std::string_view order, std::string_view product,
                                            int gems) {
  Send("PurchaseCredited",
       {{"order", std::string(order)}, {"product", std::string(product)}, {"gems", int64_t{gems}}},
       "AN - PurchaseCredited", std::nullopt);
}

std::string_view AnalyticsIntegration::Name(AnalyticsAd kind) {
  switch (kind) {
    case AnalyticsAd::interstitial:
      return "interstitial";
    case AnalyticsAd::rewarded:
      return "rewarded";
    case AnalyticsAd::banner:
      return "banner";
    case AnalyticsAd::native:
      return "native";
  }
  return "";
}

std::string_view AnalyticsIntegration::Name(AnalyticsNetwork network) {
  return network == AnalyticsNetwork::admob ? "admob" : "fb";
}

std::string_view AnalyticsIntegration::Name(AnalyticsReward what) {
  switch (what) {
    case AnalyticsReward::lives:
      return "lives";
    case AnalyticsReward::gems:
      return "gems";
    case AnalyticsReward::goOn:
      return "go-on";
    case AnalyticsReward::coins:
      return "coins";
  }
  return "";
}

}  // namespace m3
