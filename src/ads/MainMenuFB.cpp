/*
 * Serves the menu's interstitials from two networks, apart from the ad controller and with its own
 * placements. Start requests an ad from each network whose switch is on. ShowFBInterstitial
 * prefers the Audience Network ad and otherwise tries AdMob's, which also steps in when the first
 * fails to load and both switches are on. Showing requests no replacement, so another load call is
 * needed before the same network can serve again.
 */
#include "ads/MainMenuFB.h"

#include "ads/AdRequests.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ads/AdNetwork.h"

namespace m3 {

void MainMenuFB::Awake() {
  // The latest object takes over without a check for an earlier one, unlike InGameFBAd.
  instance = this;
}

void MainMenuFB::Start() {
  // The scene sets the switches after creating the object; they are read here.
  if (showFacebookAd) LoadFBInterstitial();
  if (showAdmob) LoadAdmobInterstitial();
}

void MainMenuFB::OnDestroy() {
  if (interstitialAd) interstitialAd->Destroy();
  if (interstitial) interstitial->Destroy();
  Log::Write("FB - InterstitialAdTest was destroyed!");
}

// True picks the Audience Network and false AdMob; null means the world has no ad services or
// lacks that network.
AdNetwork* MainMenuFB::Network(bool audience) const {
  const AdNetworks* networks = world().services().ads;
  if (!networks) return nullptr;
  return audience ? networks->audience : networks->admob;
}

void MainMenuFB::LoadFBInterstitial() {
  Log::Write("FB - Loading interstitial ad...");
  AdNetwork* network = Network(true);
  if (!network) return;
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = network->CreateInterstitial(FBInterstitial);
  if (!interstitialAd) return;
  AdCallbacks& on = interstitialAd->callbacks;
  on.loaded = [this] {
    Log::Write("FB - Interstitial ad loaded.");
    isLoaded = true;
  };
  on.failedToLoad = [this](const std::string& error) {
    Log::Write("FB - Interstitial ad failed to load with error: " + error);
    if (showFacebookAd && showAdmob) {
      Log::Write("FB - Both True");
      // Start requests this network first, so a failure that arrives before AdMob's ad is ready
      // shows nothing.
      ShowAdMobInterstitial();
    }
  };
  on.impression = [] { Log::Write("FB - Interstitial ad logged impression."); };
  on.clicked = [] { Log::Write("FB - Interstitial ad clicked."); };
  interstitialAd->Load({});
}

void MainMenuFB::LoadAdmobInterstitial() {
  AdNetwork* network = Network(false);
  if (!network) return;
  if (interstitial) interstitial->Destroy();
  interstitial = network->CreateInterstitial(admobInterstitialAndroid);
  if (!interstitial) return;
  AdCallbacks& on = interstitial->callbacks;
  on.loaded = [] { Log::Write("Admob -  HandleAdLoaded event received."); };
  on.failedToLoad = [](const std::string& message) {
    Log::Write("Admob -  HandleFailedToReceiveAd event received with message: " + message);
  };
  on.opening = [] { Log::Write("Admob -  HandleAdOpened event received"); };
  on.closed = [] { Log::Write("Admob -  HandleAdClosed event received"); };
  on.leftApplication = [] { Log::Write("Admob -  HandleAdLeftApplication event received"); };
  Log::Write("Admob - Create AdRequest");
  interstitial->Load(KeywordRequest());
}

void MainMenuFB::ShowFBInterstitial() {
  if (isLoaded && interstitialAd) {
    interstitialAd->Show();
    // A second call therefore goes to AdMob until another Audience Network ad has loaded.
    isLoaded = false;
    Log::Write("FB - Showing Interstitial");
    return;
  }
  Log::Write("FB - Ad not loaded. showing admob");
  ShowAdMobInterstitial();
}

void MainMenuFB::ShowAdMobInterstitial() {
  // An ad that is not ready is skipped, with no retry once it loads.
  if (!interstitial || !interstitial->IsLoaded()) return;
  Log::Write("Admob - show static interstitial");
  interstitial->Show();
}

}  // namespace m3
