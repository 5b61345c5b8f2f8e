#pragma once

#include "platform/Component.h"

namespace m3 {

// The watch button of the boost coin screen: a video that pays the ad controller's coinReward.
class BoosterAdManager : public Component {
 public:
  void ShowBoosterAd();

 protected:
  void Awake() override;
};

}  // namespace m3
