// The scenario's side of the ad networks of our own: how a headless player treats the house ads.

#include <fmt/format.h>

#include "ads/AdController.h"
#include "app/Scenario.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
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

AdTally Scenario::adTally() const {
  const AdController* ads = AdController::controller.get();
  return ads ? ads->tally : AdTally{};
}

}  // namespace m3
