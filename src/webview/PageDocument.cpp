/*
 * Answers litehtml's callbacks for one page: fonts are handed out as numbered handles, pictures
 * and style sheets are fetched by resolved address, and boxes, text and borders go to a
 * PixelPainter. Parse comes first, then Render, then Paint or Click, which work on the layout
 * Render left. The drawing callbacks find their target in painter_, which is set just for the
 * length of Paint, and draw nothing when it is null. A click comes back through on_anchor_click,
 * which leaves the address in followed_ for Click to return.
 */
#include "webview/PageDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Log.h"
#include "webview/DefaultStyle.h"
#include "webview/PagePicture.h"
#include "webview/PageUrl.h"

namespace m3 {
namespace {

PixelColor ToPixel(const litehtml::web_color& color) {
  return {color.red, color.green, color.blue, color.alpha};
}

PixelRect ToRect(const litehtml::position& pos) {
  return {pos.x, pos.y, pos.width, pos.height};
}

CornerRadii ToRadii(const litehtml::border_radiuses& radius) {
  return {radius.top_left_x, radius.top_right_x, radius.bottom_right_x, radius.bottom_left_x};
}

bool Drawn(const litehtml::border& side) {
  return side.width > 0 && side.style != litehtml::border_style_none &&
         side.style != litehtml::border_style_hidden && side.color.alpha > 0;
}

bool SameColor(const litehtml::web_color& a, const litehtml::web_color& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The text of an ordered list's marker.
std::string MarkerText(const litehtml::list_marker& marker) {
  switch (marker.marker_type) {
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
      // Indexes count from 1, so 1 gives "a." and 26 gives "z."; 27 starts at "a." again, as there
      // are no two-letter markers.
      return fmt::format("{}.", static_cast<char>('a' + (marker.index - 1) % 26));
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin:
      return fmt::format("{}.", static_cast<char>('A' + (marker.index - 1) % 26));
    default:
      return fmt::format("{}.", marker.index);
  }
}

}  // namespace

PageDocument::PageDocument(std::string baseUrl, PageFetch fetch, const PageFonts& fonts)
    : baseUrl_(std::move(baseUrl)), fetch_(std::move(fetch)), fonts_(fonts) {
  // The style sheet has to be in the context before Parse, which builds the document against it.
  context_.load_master_stylesheet(kDefaultPageStyle);
}

bool PageDocument::Parse(const std::string& html) {
  document_ = litehtml::document::createFromUTF8(html.c_str(), this, &context_);
  return document_ != nullptr;
}

int PageDocument::Render(int width, int viewportHeight) {
  // Stored before the layout because litehtml may ask for them during it, through get_client_rect
  // and get_media_features.
  width_ = width;
  viewportHeight_ = viewportHeight;
  document_->render(width);
  return document_->height();
}

void PageDocument::Paint(Image& into) {
  PixelPainter painter(into);
  painter_ = &painter;
  const litehtml::position clip(0, 0, into.width, into.height);
  document_->draw(0, 0, 0, &clip);
  // Clips left open by the drawing are popped while painter_ is still set: without it del_clip
  // returns early, the count would stay above zero and this loop would not end.
  while (clipsPushed_ > 0)
    del_clip();
  painter_ = nullptr;
}

std::optional<std::string> PageDocument::Click(int x, int y, int clientX, int clientY) {
  followed_.reset();
  litehtml::position::vector redraw;
  // Both halves of the click get the same point, so the release lands on the element just pressed
  // and litehtml reports a link there through on_anchor_click.
  document_->on_lbutton_down(x, y, clientX, clientY, redraw);
  document_->on_lbutton_up(x, y, clientX, clientY, redraw);
  return std::exchange(followed_, std::nullopt);
}

litehtml::uint_ptr PageDocument::create_font(const litehtml::tchar_t*, int size, int weight,
                                             litehtml::font_style, unsigned int decoration,
                                             litehtml::font_metrics* fm) {
  // The face name and italics are ignored: the choice is between two weights, with 600 and up
  // taken as bold.
  auto face = fonts_.Open(size, weight >= 600);
  // Handles start at 1, so 0 finds no entry in fontsInUse_: its text measures 0 wide and is not
  // drawn.
  if (!face) return 0;
  if (fm) {
    fm->ascent = face->ascent();
    fm->descent = face->descent();
    fm->height = face->ascent() + face->descent();
    fm->x_height = face->xHeight();
    // A decorated font needs its spaces drawn too, or an underline would break between words.
    fm->draw_spaces = decoration != litehtml::font_decoration_none;
  }
  const litehtml::uint_ptr handle = nextFont_++;
  fontsInUse_[handle] = Font{std::move(face), decoration};
  return handle;
}

void PageDocument::delete_font(litehtml::uint_ptr font) {
  fontsInUse_.erase(font);
}

int PageDocument::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  const auto found = fontsInUse_.find(font);
  return found == fontsInUse_.end() ? 0 : found->second.face->TextWidth(text);
}

void PageDocument::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text,
                             litehtml::uint_ptr font, litehtml::web_color color,
                             const litehtml::position& pos) {
  const auto found = fontsInUse_.find(font);
  if (!painter_ || found == fontsInUse_.end()) return;
  PageFont& face = *found->second.face;
  // With the box's bottom at 100 and a descent of 4, the baseline is at 96.
  const int baseline = pos.bottom() - face.descent();
  face.Draw(*painter_, text, pos.x, baseline, ToPixel(color));
  if (found->second.decoration & litehtml::font_decoration_underline) {
    const int thickness = std::max(1, face.height() / 16);
    painter_->FillRect({pos.x, baseline + thickness, face.TextWidth(text), thickness},
                       ToPixel(color));
  }
}

void PageDocument::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
  if (!painter_) return;
  const PixelColor color = ToPixel(marker.color);
  const litehtml::position& pos = marker.pos;
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_disc:
      return painter_->FillCircle(pos.x + pos.width / 2.f, pos.y + pos.height / 2.f,
                                  pos.width / 2.f, color);
    case litehtml::list_style_type_circle:
      return painter_->StrokeRoundedRect(
          ToRect(pos), {pos.width / 2, pos.width / 2, pos.width / 2, pos.width / 2},
          std::max(1, pos.width / 5), color);
    case litehtml::list_style_type_square:
      return painter_->FillRect(ToRect(pos), color);
    default: {
      const auto found = fontsInUse_.find(marker.font);
      if (found == fontsInUse_.end()) return;
      PageFont& face = *found->second.face;
      const std::string text = MarkerText(marker);
      // Right-aligned against the marker's box, on the line's baseline.
      face.Draw(*painter_, text, pos.right() - face.TextWidth(text),
                pos.bottom() + (face.ascent() - pos.height) / 2, color);
    }
  }
}

std::string PageDocument::Resolve(const std::string& reference, const char* baseUrl) const {
  return ResolvePageUrl(baseUrl && *baseUrl ? std::string_view(baseUrl) : baseUrl_, reference);
}

const Image* PageDocument::Picture(const std::string& src, const char* baseUrl) {
  const std::string url = Resolve(src, baseUrl);
  auto found = pictures_.find(url);
  if (found == pictures_.end()) {
    std::optional<Image> picture;
    // A failed fetch is stored as well, as an empty entry, so the address is neither fetched nor
    // logged again for this page.
    if (auto bytes = fetch_(url))
      picture = DecodePicture(*bytes, url);
    else
      Log::Write(fmt::format("No picture at {}", url));
    found = pictures_.emplace(url, std::move(picture)).first;
  }
  // Map entries stay where they are when others are added, so the pointer holds as long as this
  // object does.
  return found->second ? &*found->second : nullptr;
}

void PageDocument::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                              bool) {
  // The result is dropped here: the call fills pictures_, where get_image_size and draw_background
  // look the picture up later.
  Picture(src, baseurl);
}

void PageDocument::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                  litehtml::size& size) {
  const Image* picture = Picture(src, baseurl);
  size.width = picture ? picture->width : 0;
  size.height = picture ? picture->height : 0;
}

void PageDocument::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
  if (!painter_) return;
  const PixelRect clip = ToRect(bg.clip_box);
  const CornerRadii radii = ToRadii(bg.border_radius);
  if (bg.color.alpha > 0) {
    // Pushed on the painter directly and popped right after the fill, so clipsPushed_ counts just
    // the clips opened through set_clip.
    painter_->PushClip(clip);
    painter_->FillRoundedRect(ToRect(bg.border_box), radii, ToPixel(bg.color));
    painter_->PopClip();
  }
  if (bg.image.empty()) return;
  const Image* picture = Picture(bg.image, bg.baseurl.c_str());
  // A tile without width or height would keep the loops below from moving on.
  if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  const int w = bg.image_size.width;
  const int h = bg.image_size.height;
  const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_y;
  // Tiles start where the picture's position puts one, stepped back to cover the clip box.
  int startX = bg.position_x;
  int startY = bg.position_y;
  // With a start of 25, a width of 10 and a clip from 0, this steps through 15 and 5 to -5, the
  // first tile edge at or left of the clip's.
  if (repeatX)
    while (startX > clip.x)
      startX -= w;
  if (repeatY)
    while (startY > clip.y)
      startY -= h;
  for (int y = startY; y < clip.bottom(); y += h) {
    for (int x = startX; x < clip.right(); x += w) {
      painter_->DrawImage(*picture, {x, y, w, h}, clip);
      if (!repeatX) break;
    }
    if (!repeatY) break;
  }
}

void PageDocument::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                                const litehtml::position& drawPos, bool) {
  if (!painter_) return;
  const PixelRect box = ToRect(drawPos);
  const litehtml::border& top = borders.top;
  // Rounded corners are drawn just for four visible sides of one width and colour; otherwise the
  // sides are plain rectangles and the radii go unused. The line style decides whether a side is
  // drawn, not how, so a dashed one comes out solid.
  const bool uniform =
      Drawn(top) && borders.left.width == top.width && borders.right.width == top.width &&
      borders.bottom.width == top.width && Drawn(borders.left) && Drawn(borders.right) &&
      Drawn(borders.bottom) && SameColor(borders.left.color, top.color) &&
      SameColor(borders.right.color, top.color) && SameColor(borders.bottom.color, top.color);
  if (uniform)
    return painter_->StrokeRoundedRect(box, ToRadii(borders.radius), top.width, ToPixel(top.color));
  if (Drawn(borders.top))
    painter_->FillRect({box.x, box.y, box.width, borders.top.width}, ToPixel(borders.top.color));
  if (Drawn(borders.bottom))
    painter_->FillRect(
        {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width},
        ToPixel(borders.bottom.color));
  // Left and right run the full height and come after top and bottom, so they paint over the
  // corners.
  if (Drawn(borders.left))
    painter_->FillRect({box.x, box.y, borders.left.width, box.height}, ToPixel(borders.left.color));
  if (Drawn(borders.right))
    painter_->FillRect({box.right() - borders.right.width, box.y, borders.right.width, box.height},
                       ToPixel(borders.right.color));
}

void PageDocument::set_base_url(const litehtml::tchar_t* baseUrl) {
  // Resolved against the current base, so a relative one works too; later links, and pictures
  // without a base of their own, follow the new address.
  if (baseUrl && *baseUrl) baseUrl_ = ResolvePageUrl(baseUrl_, baseUrl);
}

void PageDocument::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  if (url) followed_ = ResolvePageUrl(baseUrl_, url);
}

void PageDocument::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters and are left as they are. The cast to
  // unsigned char keeps the argument in the range toupper and tolower accept.
  const auto each = [&text](int (*change)(int)) {
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x80)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
  };
  if (tt == litehtml::text_transform_uppercase) each(std::toupper);
  if (tt == litehtml::text_transform_lowercase) each(std::tolower);
  if (tt == litehtml::text_transform_capitalize && !text.empty() &&
      static_cast<unsigned char>(text[0]) < 0x80)
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

void PageDocument::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                              litehtml::tstring& baseUrl) {
  const std::string resolved = ResolvePageUrl(baseUrl.empty() ? baseUrl_ : baseUrl, url);
  if (auto bytes = fetch_(resolved)) {
    text = *bytes;
    // The sheet's own address becomes the base, so relative references inside it resolve beside
    // the sheet and not beside the page.
    baseUrl = resolved;
  } else {
    Log::Write(fmt::format("No style sheet at {}", resolved));
  }
}

void PageDocument::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                            bool validX, bool validY) {
  if (!painter_) return;
  PixelRect clip = ToRect(pos);
  // An axis that is not clipped keeps the whole page along it.
  if (!validX) {
    // The open range runs from -1048576 to 1048576 pixels, as the width is twice the distance to
    // its left edge.
    clip.x = -(1 << 20);
    clip.width = 1 << 21;
  }
  if (!validY) {
    clip.y = -(1 << 20);
    clip.height = 1 << 21;
  }
  painter_->PushClip(clip);
  ++clipsPushed_;
}

void PageDocument::del_clip() {
  if (!painter_ || clipsPushed_ == 0) return;
  painter_->PopClip();
  --clipsPushed_;
}

void PageDocument::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, width_, viewportHeight_);
}

void PageDocument::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = viewportHeight_;
  // The screen is reported as large as the viewport, so device-width and width queries get the
  // same answer.
  media.device_width = width_;
  media.device_height = viewportHeight_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void PageDocument::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

}  // namespace m3
