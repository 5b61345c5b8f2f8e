#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Vector.h"
#include "platform/render/Image.h"

namespace m3 {

class PageFonts;
class PageDocument;

// The bytes at an address (a page, its pictures); nullopt when there are none.
using PageFetch = std::function<std::optional<std::string>(const std::string& url)>;

// One HTML page laid out by litehtml and painted on the CPU: its text with the DejaVu faces, its
// boxes, borders, list markers and pictures. It is laid out for a width, painted once per layout
// and scrolled over the painted image.
class HtmlPage {
 public:
  // The page at url, its pictures fetched beside it. Null, with the reason in error, when the
  // page cannot be read.
  static std::unique_ptr<HtmlPage> Open(const std::string& url, const PageFetch& fetch,
                                        const PageFonts& fonts, std::string& error);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // Lays the page out for a viewport and paints it; nothing again for the same size.
  void Layout(int width, int viewportHeight);
  int width() const { return width_; }
  int viewportHeight() const { return viewportHeight_; }
  int contentHeight() const { return contentHeight_; }
  // The whole page as painted by the last layout.
  const Image& painted() const { return painted_; }
  // Lets the painted pixels go while nobody looks at them; the next Layout paints again.
  void ReleasePainting() { painted_ = Image(); }

  // How far the page is scrolled, 0 to contentHeight - viewport height.
  int scroll() const { return scroll_; }
  void ScrollBy(int pixels);
  // The viewport's part of the painted page, at the current scroll.
  Image Viewport() const;

  // The address of the link at a point of the viewport, resolved against the page's, as a click
  // there would follow it; nullopt where there is none.
  std::optional<std::string> LinkAt(Vector2 viewportPoint);

 private:
  explicit HtmlPage(std::unique_ptr<PageDocument> document);

  std::unique_ptr<PageDocument> document_;
  int width_ = 0;
  int viewportHeight_ = 0;
  int contentHeight_ = 0;
  int scroll_ = 0;
  Image painted_;
};

}  // namespace m3
