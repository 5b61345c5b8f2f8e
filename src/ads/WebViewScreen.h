#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/webview/WebView.h"

namespace m3 {

// One HTML ad screen: its page is loaded once, when the object starts, into a web view of its own
// on a "WebViewObject"; afterwards the screen only shows and hides it. Without the world's web
// views there is no page and nothing shows.
class WebViewScreen : public Component {
 public:
  static constexpr const char* kUserAgent =
      "Mozilla/5.0 (iPhone; CPU iPhone OS 7_1_2 like Mac OS X) AppleWebKit/537.51.2 (KHTML, like "
      "Gecko) Version/7.0 Mobile/11D257 Safari/9537.53";

  Ref<WebView> webViewObject;

  bool PageVisible() const { return webViewObject && webViewObject->GetVisibility(); }
  void SetPageVisible(bool visible);

 protected:
  void Start() override { LoadPage(); }

  // The page setting: a web address, or the file name of a page shipped with the game.
  virtual const std::string& PageSetting() const = 0;
  // Screen pixels left free around the page, from the screen's height.
  virtual WebViewMargins Margins(int screenHeight) const = 0;
  // The popups and the main menu's page say so when they start.
  virtual bool LogsPopupStart() const { return false; }
  virtual bool VisibleAfterStart() const { return false; }

 private:
  void LoadPage();
  // Copies the page and its picture from the shipped folder to the data folder; the copy's
  // file:// address, or empty when the page cannot be used.
  std::string CopyShippedPage(const std::string& name) const;
};

}  // namespace m3
