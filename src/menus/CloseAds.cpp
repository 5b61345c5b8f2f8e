/*
 * Ties a button's click to hiding both interstitial pages and, while the play menu is shown,
 * bringing back the level popup's page.
 */
#include "menus/CloseAds.h"

#include "ads/WebViewScreens.h"
#include "names/SceneNames.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/ui/Button.h"

namespace m3 {

void CloseAds::Start() {
  if (Button* button = adClosebtn.get())
    button->onClick.AddListener([self = Ref<CloseAds>(this)] {
      // The button may outlive this component, so the listener checks its reference before the
      // call.
      if (self) self->TaskOnClick();
    });
}

void CloseAds::TaskOnClick() {
  if (WebViewInterstitial* before = beforeAd.get()) before->HideInterstitialHtml();
  if (WebViewInterstitial* after = afterAd.get()) after->HideInterstitialHtml();
  if (IsShown(FindChildOf(world(), kGlobalCanvas, kMenuPlay))) {
    Log::Write("Play menu active");
    if (auto* popup = FindHtmlScreen<WebViewPopup>(world(), kLevelPopup)) popup->showPopupHtml();
  }
}

}  // namespace m3
