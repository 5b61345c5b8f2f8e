/*
 * Holds one AdMob interstitial and one banner under its own ad units. Start loads the interstitial
 * for the instance kept in `advertise`, while a banner exists only after RequestBanner. A new
 * request destroys the ad it replaces, and requests do nothing when the world offers no AdMob
 * network.
 */
#include "ads/GoogleMobileAdsScript.h"

#include "ads/AdRequests.h"
#include "platform/SingleInstance.h"
#include "platform/World.h"
#include "platform/ads/AdNetwork.h"

namespace m3 {

void GoogleMobileAdsScript::Awake() {
  KeepSingleInstance(*this, advertise);
}

void GoogleMobileAdsScript::Start() {
  // Read at start, once the scene has set the units.
  if (advertise == this) LoadInterstitial();
}

void GoogleMobileAdsScript::OnDestroy() {
  if (advertise != this) return;
  if (interstitial) interstitial->Destroy();
  DestroyBanner();
}

AdNetwork* GoogleMobileAdsScript::network() const {
  const AdNetworks* networks = world().services().ads;
  return networks ? networks->admob : nullptr;
}

void GoogleMobileAdsScript::LoadInterstitial() {
  AdNetwork* admob = network();
  if (!admob) return;
  if (interstitial) interstitial->Destroy();
  interstitial = admob->CreateInterstitial(androidInterstitial);
  if (interstitial) interstitial->Load(TargetedRequest());
}

void GoogleMobileAdsScript::ShowInterstitial() {
  // Showing does not request a successor; LoadInterstitial has to be called again for that.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void GoogleMobileAdsScript::RequestBanner() {
  AdNetwork* admob = network();
  if (!admob) return;
  DestroyBanner();
  bannerView = admob->CreateBanner(androidBanner, adSize, adPosition);
  if (bannerView) bannerView->Load(TargetedRequest());
}

void GoogleMobileAdsScript::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void GoogleMobileAdsScript::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void GoogleMobileAdsScript::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  // With the pointer empty, ShowBanner and HideBanner do nothing until the next RequestBanner.
  bannerView.reset();
}

}  // namespace m3
