#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/webview/WebView.h"

namespace m3 {

// The headless web view: shows nothing and keeps what it was asked, so a test can read it and
// answer as a page would (Loaded, Error, Message).
class RecordingWebView : public WebView {
 public:
  void Init(WebViewCallbacks callbacks, bool transparent, std::string userAgent,
            bool modernEngine) override;
  void SetMargins(const WebViewMargins& margins) override { this->margins = margins; }
  void SetVisibility(bool visible) override { this->visible = visible; }
  bool GetVisibility() const override { return visible; }
  void LoadURL(const std::string& url) override { urls.push_back(url); }

  bool initialised = false;
  bool transparent = true;
  bool modernEngine = false;
  std::string userAgent;
  WebViewMargins margins;
  bool visible = false;
  std::vector<std::string> urls;  // every load, in order

  void Loaded(const std::string& url) const;
  void Error(const std::string& error) const;
  void Message(const std::string& message) const;

 private:
  WebViewCallbacks callbacks_;
};

// Gives every object a recording web view, and remembers them in order.
class RecordingWebViews : public WebViews {
 public:
  WebView& AddTo(GameObject& object) override;
  std::vector<Ref<RecordingWebView>> made;
};

}  // namespace m3
