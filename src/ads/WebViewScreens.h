#pragma once

#include <functional>
#include <string>

#include "ads/WebViewScreen.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SceneLookup.h"

namespace m3 {

class World;

// The level controller's `levelComplete`: set by the end-of-level ad, taken by the screen closed
// after it. The controller lives in a room above this one and points this at its own flag; it
// answers null while there is no controller.
struct LevelEndAd {
  static inline std::function<bool*()> levelComplete;
  // Whether the flag was set; it is clear afterwards.
  static bool Take();
};

// The full-screen pages: shown with their `Panel`, which carries the close button.
class HtmlInterstitialScreen : public WebViewScreen {
 public:
  Ref<GameObject> Panel;

 protected:
  WebViewMargins Margins(int screenHeight) const override;
  // Shows the panel and the page.
  void ShowWithPanel();
};

class WebViewInterstitial : public HtmlInterstitialScreen {
 public:
  std::string Url;
  void showInterstitialHtml();
  // After the end-of-level ad, the level popup's page follows.
  void HideInterstitialHtml();

 protected:
  const std::string& PageSetting() const override { return Url; }
};

// Closing it while its page shows pays the pending rewarded-video reward, once.
class RewardInterstitial : public HtmlInterstitialScreen {
 public:
  std::string Url;
  void showInterstitialHtml();
  void HideInterstitialHtml();

 protected:
  const std::string& PageSetting() const override { return Url; }
};

class WebViewPopupExit;

class OfferWall : public HtmlInterstitialScreen {
 public:
  std::string OfferWallUrl;
  Ref<WebViewPopupExit> AlertPopup;  // the exit popup's page, put away while the wall shows
  void showInterstitialHtml();
  void HideInterstitialHtml();

 protected:
  const std::string& PageSetting() const override { return OfferWallUrl; }
};

// A page in the middle of the level-start and win menus.
class WebViewPopup : public WebViewScreen {
 public:
  std::string Url;
  void showPopupHtml() { SetPageVisible(true); }
  void HidePopupHtml() { SetPageVisible(false); }

 protected:
  const std::string& PageSetting() const override { return Url; }
  WebViewMargins Margins(int screenHeight) const override;
  bool LogsPopupStart() const override { return true; }
};

// The page in the lower half of an exit popup.
class WebViewPopupExit : public WebViewScreen {
 public:
  std::string Url;
  void showPopupExitHtml();
  void HidePopupExitHtml();

 protected:
  const std::string& PageSetting() const override { return Url; }
  WebViewMargins Margins(int screenHeight) const override;
  bool LogsPopupStart() const override { return true; }
};

// The main menu's page, shown from its start with its panel, until its close button or the exit
// popup puts it away.
class MenuWebInterstitial : public HtmlInterstitialScreen {
 public:
  std::string Url;
  void HideMenuPage();

 protected:
  const std::string& PageSetting() const override { return Url; }
  bool LogsPopupStart() const override { return true; }
  bool VisibleAfterStart() const override { return true; }
};

// The screen `name` under "canvasNative", when it is there with that component.
template <class Screen>
Screen* FindHtmlScreen(const World& world, const char* name) {
  GameObject* object = FindChildOf(world, kNativeCanvas, name);
  return object ? object->GetComponent<Screen>() : nullptr;
}

}  // namespace m3
