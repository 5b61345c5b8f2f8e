/*
 * Fetches and parses a page, then keeps its whole content painted in one image, so that scrolling
 * merely copies another band of rows. Open has to succeed first; Layout then fixes the width,
 * paints and settles the scroll. Viewport and LinkAt both use that scroll to map between the
 * viewport and the document.
 */
#include "webview/HtmlPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "webview/PageDocument.h"

namespace m3 {

std::unique_ptr<HtmlPage> HtmlPage::Open(const std::string& url, const PageFetch& fetch,
                                         const PageFonts& fonts, std::string& error) {
  const std::optional<std::string> html = fetch(url);
  if (!html) {
    error = fmt::format("cannot read the page {}", url);
    return nullptr;
  }
  auto document = std::make_unique<PageDocument>(url, fetch, fonts);
  if (!document->Parse(*html)) {
    error = fmt::format("cannot parse the page {}", url);
    return nullptr;
  }
  return std::unique_ptr<HtmlPage>(new HtmlPage(std::move(document)));
}

HtmlPage::HtmlPage(std::unique_ptr<PageDocument> document) : document_(std::move(document)) {}

HtmlPage::~HtmlPage() = default;

void HtmlPage::Layout(int width, int viewportHeight) {
  width = std::max(1, width);
  viewportHeight = std::max(1, viewportHeight);
  // ReleasePainting empties the pixels, so even an unchanged size is laid out and painted again
  // after it.
  if (width == width_ && viewportHeight == viewportHeight_ && !painted_.rgba.empty()) return;
  width_ = width;
  viewportHeight_ = viewportHeight;
  contentHeight_ = std::max(1, document_->Render(width, viewportHeight));
  painted_ = Image(width, std::max(contentHeight_, viewportHeight));
  document_->Paint(painted_);
  // A shorter page can leave the old scroll past its end; moving by 0 clamps it again.
  ScrollBy(0);
}

void HtmlPage::ScrollBy(int pixels) {
  scroll_ = std::clamp(scroll_ + pixels, 0, std::max(0, contentHeight_ - viewportHeight_));
}

Image HtmlPage::Viewport() const {
  Image view(width_, viewportHeight_);
  // Rows below the end of the painting are not copied.
  const int rows = std::min(viewportHeight_, painted_.height - scroll_);
  if (rows > 0)
    std::memcpy(view.rgba.data(), painted_.At(0, scroll_), static_cast<size_t>(rows) * width_ * 4);
  return view;
}

std::optional<std::string> HtmlPage::LinkAt(Vector2 viewportPoint) {
  const int x = static_cast<int>(std::floor(viewportPoint.x));
  const int y = static_cast<int>(std::floor(viewportPoint.y));
  return document_->Click(x, y + scroll_, x, y);
}

}  // namespace m3
