/*
 * Draws an HTML page into a picture on a canvas of its own and turns the pointer into scrolling
 * and link clicks. Awake builds the canvas and LoadURL replaces page_; Place, run after such
 * changes and on every Update, decides whether the page shows, lays it out when its size changes
 * and has ShowViewport put the visible part into the sprite. PageSurface passes the pointer to
 * Press, Drag and Release, which scroll the page or hand a link to the device.
 */
#include "webview/DesktopWebView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "webview/PageUrl.h"

namespace m3 {
namespace {

// The page's image takes the pointer and hands it to its view.
class PageSurface : public Component, public PointerReceiver {
 public:
  explicit PageSurface(DesktopWebView& view) : view_(&view) {}
  void OnPointerDown(Vector2 screen) override {
    if (view_) view_->Press(screen);
  }
  void OnPointerDrag(Vector2 screen, bool) override {
    if (view_) view_->Drag(screen);
  }
  void OnPointerUp(Vector2 screen, bool) override {
    if (view_) view_->Release(screen);
  }

 private:
  Ref<DesktopWebView> view_;
};

}  // namespace

DesktopWebView::DesktopWebView(Device& device, const PageFonts& fonts)
    : device_(device), fonts_(fonts) {}

void DesktopWebView::Init(WebViewCallbacks callbacks, bool, std::string, bool) {
  // The page is always drawn opaque, and litehtml runs no scripts, so the other settings of a
  // phone's web view have nothing to change here.
  callbacks_ = std::move(callbacks);
}

void DesktopWebView::Awake() {
  GameObject& surface = world().CreateObject("WebViewCanvas");
  auto& canvas = surface.AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  GameObject& pageObject = world().CreateObject("WebViewPage", &surface);
  auto& rect = pageObject.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  auto& image = pageObject.AddComponent<UiImage>();
  image.color = Color::White();
  pageObject.AddComponent<PageSurface>(*this);
  surface_ = &surface;
  image_ = &image;
  Place();
}

void DesktopWebView::OnDestroy() {
  if (surface_) world().Destroy(surface_.get());
}

void DesktopWebView::SetVisibility(bool visible) {
  visible_ = visible;
  Place();
}

// The old page goes too, so after a failed load Place finds nothing to show and hides the surface.
void DesktopWebView::Fail(const std::string& error) {
  page_.reset();
  if (callbacks_.error) callbacks_.error(error);
  Place();
}

void DesktopWebView::LoadURL(const std::string& url) {
  const std::string scheme = SchemeOfUrl(url);
  if (scheme == "http" || scheme == "https") {
    Fail(device_.networkReachable()
             ? fmt::format("{}: this build loads no pages from the network", url)
             : fmt::format("{}: no network", url));
    return;
  }
  std::string error;
  auto page = HtmlPage::Open(
      url, [this](const std::string& at) { return device_.Fetch(at); }, fonts_, error);
  if (!page) return Fail(error);
  page_ = std::move(page);
  Place();
  if (callbacks_.loaded) callbacks_.loaded(url);
}

// Pointer positions have y running down from the top of the screen, hence margins_.top, while
// Place sets the image from the bottom left with margins_.bottom. With margins of 100 left and 50
// top, a press at (150, 90) is the page's point (50, 40).
Vector2 DesktopWebView::ViewportOrigin() const {
  return {static_cast<float>(margins_.left), static_cast<float>(margins_.top)};
}

void DesktopWebView::Place() {
  GameObject* surface = surface_.get();
  UiImage* image = image_.get();
  if (!surface || !image) return;
  const Vector2 screen = world().screenSize();
  // A 1000 x 800 screen with margins of 100 left and right, 50 top and 70 bottom leaves a page of
  // 800 x 680. Margins that use up the screen give zero or less, and the page is then hidden.
  const int width = static_cast<int>(screen.x) - margins_.left - margins_.right;
  const int height = static_cast<int>(screen.y) - margins_.top - margins_.bottom;
  const bool fits = page_ && width > 0 && height > 0;
  const bool show = fits && visible_ && shown();
  // Painted only while shown: a screen-sized page is megabytes, and most pages stay hidden.
  if (show) {
    // One canvas unit a screen pixel, so the page is drawn pixel for pixel.
    surface->GetComponent<Canvas>()->referenceResolution = screen;
    auto* rect = image->gameObject().GetComponent<RectTransform>();
    rect->SetAnchoredPosition(
        {static_cast<float>(margins_.left), static_cast<float>(margins_.bottom)});
    rect->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    // Laid out again only when the size differs or hiding has dropped the sprite, because Update
    // comes through here each time and an unchanged page should cost little.
    if (page_->width() != width || !image->sprite ||
        static_cast<int>(image->sprite->pixelSize().y) != height) {
      page_->Layout(width, height);
      ShowViewport();
    }
  } else if (image->sprite) {
    image->sprite.reset();
    if (page_) page_->ReleasePainting();
  }
  if (surface->activeSelf() != show) surface->SetActive(show);
}

void DesktopWebView::Update() {
  Place();
  const Input& input = world().input();
  if (input.wheel() == 0 || !page_ || !surface_ || !surface_->activeSelf()) return;
  const Vector2 at = input.rawPointer().position - ViewportOrigin();
  if (at.x < 0 || at.y < 0 || at.x >= page_->width() || at.y >= page_->viewportHeight()) return;
  const int before = page_->scroll();
  page_->ScrollBy(static_cast<int>(std::lround(-input.wheel() * kWheelLine)));
  if (page_->scroll() != before) ShowViewport();
}

void DesktopWebView::ShowViewport() {
  if (!image_ || !page_) return;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "WebViewPage";
  sprite->image = std::make_shared<const Image>(page_->Viewport());
  sprite->pixelsPerUnit = 1;
  image_->sprite = std::move(sprite);
}

void DesktopWebView::Press(Vector2 screen) {
  pressedAt_ = screen;
  lastDrag_ = screen;
  dragged_ = false;
}

void DesktopWebView::Drag(Vector2 screen) {
  if (!pressedAt_ || !page_) return;
  const Vector2 moved = screen - *pressedAt_;
  // Until the pointer has moved kClickSlop away, the press may still be a click. Once past it
  // dragged_ stays true, so coming back to the start does not make it a click again.
  if (!dragged_ && std::hypot(moved.x, moved.y) < kClickSlop) return;
  dragged_ = true;
  // Moving up from y 300 to 280 scrolls by 20, so the page follows the pointer. lastDrag_ stays at
  // the press while within the slop, so the first step covers the whole way since then.
  const int by = static_cast<int>(std::lround(lastDrag_.y - screen.y));
  lastDrag_ = screen;
  const int before = page_->scroll();
  page_->ScrollBy(by);
  if (page_->scroll() != before) ShowViewport();
}

void DesktopWebView::Release(Vector2 screen) {
  // The last movement may arrive only with the release, so it is counted before deciding whether
  // this was a click.
  Drag(screen);
  const bool click = pressedAt_ && !dragged_;
  pressedAt_.reset();
  if (!click || !page_) return;
  const Vector2 origin = ViewportOrigin();
  if (const auto link = page_->LinkAt({screen.x - origin.x, screen.y - origin.y}))
    device_.OpenURL(*link);
}

WebView& DesktopWebViews::AddTo(GameObject& object) {
  return object.AddComponent<DesktopWebView>(device_, fonts_);
}

}  // namespace m3
