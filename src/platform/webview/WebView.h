#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

namespace m3 {

// What a page tells the game: a message from its script, a load error, a page loaded. Each gets
// a text (the message, the error, the loaded address).
struct WebViewCallbacks {
  std::function<void(const std::string&)> message;
  std::function<void(const std::string&)> error;
  std::function<void(const std::string&)> loaded;
};

// Screen pixels left free on each side of the game area.
struct WebViewMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const WebViewMargins&, const WebViewMargins&) = default;
};

// A web page laid over the game, on an object of its own. Hidden until made visible.
class WebView : public Component {
 public:
  virtual void Init(WebViewCallbacks callbacks, bool transparent, std::string userAgent,
                    bool modernEngine) = 0;
  virtual void SetMargins(const WebViewMargins& margins) = 0;
  virtual void SetVisibility(bool visible) = 0;
  virtual bool GetVisibility() const = 0;
  // An http(s) address or a file:// one (spaces already written as %20).
  virtual void LoadURL(const std::string& url) = 0;
};

// Adds the platform's web view to an object: the world's `Services::webViews`.
class WebViews {
 public:
  virtual ~WebViews() = default;
  virtual WebView& AddTo(GameObject& object) = 0;
};

}  // namespace m3
