#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/webview/WebView.h"
#include "webview/HtmlPage.h"

namespace m3 {

class Device;
class GameObject;
class PageFonts;
class UiImage;

// The desktop's web view: the page drawn by litehtml into an image, shown inside its margins on
// a canvas of its own above the game and below the house ads. Shipped pages (file://) load;
// this build fetches nothing from the network, so an http(s) page reports an error and shows
// nothing. Dragging or the mouse wheel scrolls the page; a click on a link opens it through the
// device.
class DesktopWebView : public WebView {
 public:
  static constexpr int kSortingOrder = 900;
  // A press that moves less than this is a click.
  static constexpr float kClickSlop = 8;
  // Pixels a line of the mouse wheel scrolls.
  static constexpr int kWheelLine = 48;

  DesktopWebView(Device& device, const PageFonts& fonts);

  void Init(WebViewCallbacks callbacks, bool transparent, std::string userAgent,
            bool modernEngine) override;
  void SetMargins(const WebViewMargins& margins) override { margins_ = margins; }
  void SetVisibility(bool visible) override;
  bool GetVisibility() const override { return visible_; }
  void LoadURL(const std::string& url) override;

  // The page loaded last; null before one loads or when it failed.
  HtmlPage* page() const { return page_.get(); }
  // The canvas the page is drawn on (a root object of its own, so no canvas of the game's
  // takes it in); empty once destroyed.
  GameObject* surface() const { return surface_.get(); }

  // The pointer on the page, in screen pixels (from the page's surface).
  void Press(Vector2 screen);
  void Drag(Vector2 screen);
  void Release(Vector2 screen);

 protected:
  void Awake() override;
  void OnEnable() override { Place(); }
  void OnDisable() override { Place(); }
  void Update() override;
  void OnDestroy() override;

 private:
  // Sizes the page to the margins, laying it out again only when that size changed, and shows
  // it while the view is visible and shown.
  void Place();
  void ShowViewport();
  void Fail(const std::string& error);
  // The page's area on the screen: pixels from the top left.
  Vector2 ViewportOrigin() const;

  Device& device_;
  const PageFonts& fonts_;
  WebViewCallbacks callbacks_;
  WebViewMargins margins_;
  bool visible_ = false;
  std::unique_ptr<HtmlPage> page_;
  Ref<GameObject> surface_;
  Ref<UiImage> image_;
  std::optional<Vector2> pressedAt_;
  Vector2 lastDrag_;
  bool dragged_ = false;
};

// Gives objects the desktop web view; the fonts are opened once for all of them.
class DesktopWebViews : public WebViews {
 public:
  DesktopWebViews(Device& device, const PageFonts& fonts) : device_(device), fonts_(fonts) {}
  WebView& AddTo(GameObject& object) override;

 private:
  Device& device_;
  const PageFonts& fonts_;
};

}  // namespace m3
