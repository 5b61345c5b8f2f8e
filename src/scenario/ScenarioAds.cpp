// The scenario's side of the ad networks of our own: how a headless player treats the house ads.

#include <fmt/format.h>

#include "ads/AdController.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "scene/HouseAds.h"

namespace m3 {

namespace {

// Closes an interstitial as soon as it can be closed and a rewarded video once it has ended.
class AdCloser : public Component {
 public:
  explicit AdCloser(HouseAds& ads) : ads_(&ads) {}

 protected:
  void Update() override {
    if (!ads_) return;
    const auto top = ads_->onTop();
    if (!top) return;
    if (top->kind == AdKind::RewardedVideo ? top->ended : top->closable) ads_->CloseTop();
  }

 private:
  Ref<HouseAds> ads_;
};

// The result's follow-up, the ad step after it and an interstitial's close button.
constexpr double kAdStepSeconds = 15;
// A popup's pop-in; a video to its end; the grants that follow a close (1 s, or 2 s for the
// interstitial standing in for a video).
constexpr double kPopupSeconds = 1;
constexpr double kVideoSeconds = 15;
constexpr double kGrantSeconds = 2.5;

int FullScreenShown(const AdTally& tally) {
  int shown = 0;
  for (const AnalyticsNetwork network : {AnalyticsNetwork::admob, AnalyticsNetwork::fb})
    shown += tally.shown(AnalyticsAd::rewarded, network) +
             tally.shown(AnalyticsAd::interstitial, network);
  return shown;
}

const char* VideoShopPopup(const std::string& shop) {
  return shop == "lives" ? kLiveShop : shop == "gems" ? kGemsShop : kBoostWatchAd;
}

HouseAds* HouseAdsOf(const World& world) {
  GameObject* object = world.Find(HouseAds::kName);
  return object ? object->GetComponent<HouseAds>() : nullptr;
}

}  // namespace

void Scenario::WatchAds() {
  if (HouseAds* ads = HouseAdsOf(runtime_.world())) ads->gameObject().AddComponent<AdCloser>(*ads);
}

bool Scenario::RunThroughAdStep(std::string& error) {
  const bool done = runtime_.RunUntil(
      [this] {
        const bool buttons =
            IsShown(level_->NextButton.get()) || IsShown(level_->TryAgainButton.get());
        const HouseAds* ads = HouseAdsOf(runtime_.world());
        return buttons && !level_->IsRunning(level_->ShowAdRoutine) && !(ads && ads->onTop());
      },
      kAdStepSeconds);
  if (!done)
    error = fmt::format("the ads after the result had not ended after {} s", kAdStepSeconds);
  return done;
}

std::optional<VideoOutcome> Scenario::WatchVideo(const std::string& shop, std::string& error) {
  World& world = runtime_.world();
  const char* name = VideoShopPopup(shop);
  GameObject* popup = FindChildOf(world, kGlobalCanvas, name);
  if (!popup) {
    error = fmt::format("the scene has no \"{}\"", name);
    return std::nullopt;
  }
  popup->SetActive(true);
  runtime_.RunFor(kPopupSeconds);
  const AdTally before = adTally();
  if (!Press(popup->FindChild(kVideoButton))) {
    error = fmt::format("\"{}\" shows no \"{}\" button", name, kVideoButton);
    return std::nullopt;
  }
  const HouseAds* ads = HouseAdsOf(world);
  runtime_.RunUntil([ads] { return !(ads && ads->onTop()); }, kVideoSeconds);
  runtime_.RunFor(kGrantSeconds);
  const AdTally after = adTally();
  // What the reward opened, and the shop when no video came.
  for (const char* opened : {kRewardPopup, name})
    if (GameObject* left = FindChildOf(world, kGlobalCanvas, opened); IsShown(left))
      left->SendMessage(kCloseMenuOperation);
  runtime_.RunFor(kPopupSeconds);
  return VideoOutcome{shop, FullScreenShown(after) > FullScreenShown(before),
                      after.totalGranted() > before.totalGranted()};
}

AdTally Scenario::adTally() const {
  const AdController* ads = AdController::controller.get();
  return ads ? ads->tally : AdTally{};
}

}  // namespace m3
