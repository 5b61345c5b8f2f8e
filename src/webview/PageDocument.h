/*
 * Holds a parsed litehtml document together with the container that this document measures, loads
 * and draws through. litehtml asks for fonts, picture sizes and style sheets as it parses and lays
 * out, so the maps of fonts and pictures can fill before painting starts, and they serve later
 * layouts and paints. Pixels are written just during Paint, through a painter borrowed for that
 * call.
 */
#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"
#include "webview/HtmlPage.h"
#include "webview/PageFonts.h"
#include "webview/PixelPainter.h"

namespace m3 {

// litehtml's container over our painter and fonts, with the document it lays out. The document
// draws through the container, so both live and die together here.
class PageDocument final : public litehtml::document_container {
 public:
  PageDocument(std::string baseUrl, PageFetch fetch, const PageFonts& fonts);
  // Parses the page; false when litehtml gives no document.
  bool Parse(const std::string& html);

  // The content height at that width.
  int Render(int width, int viewportHeight);
  // Needs a Render first, since it draws the layout that call left behind.
  void Paint(Image& into);
  // Presses and releases at a point of the document; the link followed, resolved.
  std::optional<std::string> Click(int x, int y, int clientX, int clientY);

  // --- litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  // Whole pixels, with the fraction dropped: 12 pt gives 16 and 10 pt gives 13.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                  bool redrawOnReady) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                      litehtml::size& size) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& drawPos, bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* baseUrl) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override;
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& baseUrl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                bool validY) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  // Null leaves the choice to litehtml, which then builds its own element for the tag.
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  // draw_text receives just the handle, so the decoration is kept beside the face to tell whether
  // to underline.
  struct Font {
    std::unique_ptr<PageFont> face;
    unsigned int decoration = 0;
  };
  // Fetches and decodes on first use, then answers from pictures_, which owns the pixels; null for
  // a broken picture.
  const Image* Picture(const std::string& src, const char* baseUrl);
  std::string Resolve(const std::string& reference, const char* baseUrl) const;

  std::string baseUrl_;
  PageFetch fetch_;
  // Must outlive this object: the faces in fontsInUse_ depend on its FreeType library and font
  // bytes.
  const PageFonts& fonts_;
  std::map<litehtml::uint_ptr, Font> fontsInUse_;
  litehtml::uint_ptr nextFont_ = 1;
  std::map<std::string, std::optional<Image>> pictures_;  // by resolved address; nullopt: broken
  std::optional<std::string> followed_;
  int width_ = 0;
  int viewportHeight_ = 0;
  PixelPainter* painter_ = nullptr;  // while painting
  // Clips pushed by set_clip and not yet popped; Paint brings the count back to zero before its
  // painter goes.
  int clipsPushed_ = 0;
  litehtml::context context_;
  // Declared last and so destroyed first: litehtml hands its fonts back through delete_font as the
  // document goes, which needs fontsInUse_ still alive, and the document refers to context_.
  litehtml::document::ptr document_;
};

}  // namespace m3
