/*
 * Marks the next rewarded ad as paying coins, then asks the ad controller to show it.
 */
#include "ads/BoosterAdManager.h"

#include "ads/AdController.h"

namespace m3 {

void BoosterAdManager::Awake() {
  RegisterOperation("ShowBoosterAd", [this] { ShowBoosterAd(); });
}

void BoosterAdManager::ShowBoosterAd() {
  AdController* controller = AdController::controller.get();
  if (!controller) return;
  // Set before the show, whose report reads fromBooster.
  controller->fromBooster = true;
  controller->noAdResume = true;
  controller->ShowNetworkRewardedAd();
}

}  // namespace m3
