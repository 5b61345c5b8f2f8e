#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Button;
class WebViewInterstitial;

// The close button of the HTML interstitials shown after a level.
class CloseAds : public Component {
 public:
  Ref<Button> adClosebtn;
  Ref<WebViewInterstitial> beforeAd;
  Ref<WebViewInterstitial> afterAd;

  // Closes both pages (the one after a level brings the level popup's page); with the level-start
  // menu up, its page comes back too.
  void TaskOnClick();

 protected:
  void Start() override;
};

}  // namespace m3
