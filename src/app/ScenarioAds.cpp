// The scenario's side of the ad networks of our own: how a headless player treats the house ads.

#include "app/Scenario.h"
#include "platform/GameObject.h"
#include "platform/World.h"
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

const std::map<std::string, std::map<std::string, int>> kNoAds;

HouseAds* HouseAdsOf(const World& world) {
  GameObject* object = world.Find(HouseAds::kName);
  return object ? object->GetComponent<HouseAds>() : nullptr;
}

}  // namespace

void Scenario::WatchAds() {
  if (HouseAds* ads = HouseAdsOf(runtime_.world())) ads->gameObject().AddComponent<AdCloser>(*ads);
}

const std::map<std::string, std::map<std::string, int>>& Scenario::adsShown() {
  const HouseAds* ads = HouseAdsOf(runtime_.world());
  return ads ? ads->shown() : kNoAds;
}

}  // namespace m3
