#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "webview/PixelPainter.h"

namespace m3 {

// One face at one pixel size, with the glyphs it has drawn so far.
class PageFont {
 public:
  struct Glyph {
    int advance = 0;  // pixels
    int left = 0;     // from the pen to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height
  };

  ~PageFont();
  PageFont(const PageFont&) = delete;
  PageFont& operator=(const PageFont&) = delete;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int height() const { return height_; }
  int xHeight() const { return xHeight_; }

  int TextWidth(std::string_view utf8);
  // Draws with the baseline at y.
  void Draw(PixelPainter& painter, std::string_view utf8, int x, int baseline, PixelColor color);

 private:
  friend class PageFonts;
  PageFont(void* face, int pixelSize);
  const Glyph& GlyphOf(char32_t codepoint);

  void* face_;  // FT_Face; FreeType stays out of this header
  int ascent_ = 0;
  int descent_ = 0;
  int height_ = 0;
  int xHeight_ = 0;
  std::map<char32_t, Glyph> glyphs_;
};

// The DejaVu faces pages are drawn with: regular and bold of the sans, opened once.
class PageFonts {
 public:
  // Looks in folders in order for DejaVuSans.ttf and DejaVuSans-Bold.ttf; a missing bold falls
  // back to the regular face. Without either, ok() is false and text is not drawn.
  explicit PageFonts(const std::vector<std::filesystem::path>& folders);
  ~PageFonts();
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;

  bool ok() const { return !regular_.empty(); }
  // A font of its own for each call (the document owns it); null when there are no faces.
  std::unique_ptr<PageFont> Open(int pixelSize, bool bold) const;

  // The folders the game's fonts come from: the assets' fonts, then Debian's DejaVu.
  static std::vector<std::filesystem::path> DefaultFolders(const std::filesystem::path& assets);

 private:
  void* library_ = nullptr;  // FT_Library
  std::string regular_;      // the font files' bytes, which FreeType reads in place
  std::string bold_;
};

// Decodes one codepoint of UTF-8 at position, moving it on; a broken sequence gives U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& position);

}  // namespace m3
