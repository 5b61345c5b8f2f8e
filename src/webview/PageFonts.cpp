/*
 * Turns UTF-8 text into anti-aliased glyphs on a PixelPainter through FreeType. PageFonts reads
 * the font files once and opens faces over those bytes; a PageFont owns one face at one pixel size
 * and renders a glyph when it is first needed, keeping its coverage for later. Measuring and
 * drawing share the same decoding and rounded advances, so the pen moves exactly the width that
 * was measured. The faces have to go before the PageFonts that opened them.
 */
#include "webview/PageFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>

#include "platform/Device.h"
#include "platform/Log.h"

namespace m3 {
namespace {

FT_Face Face(void* face) {
  return static_cast<FT_Face>(face);
}

// FreeType gives these lengths in 64ths of a pixel; adding 32 rounds to the nearest pixel, so 95
// gives 1 and 96 gives 2.
int Pixels26(FT_Pos value) {
  return static_cast<int>((value + 32) >> 6);
}

}  // namespace

// Needs position inside the text and moves it on by at least one byte, so loops over a text end. A
// byte that breaks a sequence is not consumed but starts the next call. The bytes E2 82 AC build
// up 0x2, 0x82 and then 0x20AC.
char32_t NextCodepoint(std::string_view text, size_t& position) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(position++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return U'\uFFFD';
  }
  for (int i = 0; i < extra; ++i) {
    if (position >= text.size() || (byte(position) & 0xC0) != 0x80) return U'\uFFFD';
    value = (value << 6) | (byte(position++) & 0x3F);
  }
  return value;
}

PageFont::PageFont(void* face, int pixelSize) : face_(face) {
  FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize));
  const FT_Size_Metrics& metrics = Face(face_)->size->metrics;
  ascent_ = Pixels26(metrics.ascender);
  // FreeType's descender is negative below the baseline; the sign is turned so that descent counts
  // downwards as positive.
  descent_ = -Pixels26(metrics.descender);
  height_ = Pixels26(metrics.height);
  xHeight_ = GlyphOf(U'x').height;
}

PageFont::~PageFont() {
  FT_Done_Face(Face(face_));
}

const PageFont::Glyph& PageFont::GlyphOf(char32_t codepoint) {
  const auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  Glyph glyph;
  // A failed load leaves the glyph empty with no advance, and that result is cached too.
  if (FT_Load_Char(Face(face_), codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_GlyphSlot slot = Face(face_)->glyph;
    glyph.advance = Pixels26(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // The next load reuses the slot, so the coverage is copied out, row by row because the pitch
    // can exceed the width.
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column)
        glyph.coverage[static_cast<size_t>(row) * glyph.width + column] =
            slot->bitmap.buffer[row * slot->bitmap.pitch + column];
  }
  return glyphs_.emplace(codepoint, std::move(glyph)).first->second;
}

int PageFont::TextWidth(std::string_view utf8) {
  int width = 0;
  for (size_t at = 0; at < utf8.size();)
    width += GlyphOf(NextCodepoint(utf8, at)).advance;
  return width;
}

void PageFont::Draw(PixelPainter& painter, std::string_view utf8, int x, int baseline,
                    PixelColor color) {
  int pen = x;
  for (size_t at = 0; at < utf8.size();) {
    const Glyph& glyph = GlyphOf(NextCodepoint(utf8, at));
    // The glyph's top counts up from the baseline to its first row: a baseline of 100 and a top of
    // 12 begin at 88.
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column)
        painter.Blend(pen + glyph.left + column, baseline - glyph.top + row, color,
                      glyph.coverage[static_cast<size_t>(row) * glyph.width + column]);
    pen += glyph.advance;
  }
}

PageFonts::PageFonts(const std::vector<std::filesystem::path>& folders) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Write("Cannot start FreeType: pages show no text");
    return;
  }
  library_ = library;
  const auto find = [&](const char* file) -> std::string {
    for (const auto& folder : folders)
      if (auto bytes = ReadWholeFile(folder / file); bytes && !bytes->empty()) return *bytes;
    return {};
  };
  regular_ = find("DejaVuSans.ttf");
  bold_ = find("DejaVuSans-Bold.ttf");
  if (regular_.empty()) Log::Write("No DejaVuSans.ttf for web pages: they show no text");
  if (bold_.empty()) bold_ = regular_;
}

PageFonts::~PageFonts() {
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::unique_ptr<PageFont> PageFonts::Open(int pixelSize, bool bold) const {
  if (!ok()) return nullptr;
  const std::string& bytes = bold ? bold_ : regular_;
  FT_Face face = nullptr;
  // FreeType takes no copy and reads these bytes for as long as the face lives, so regular_ and
  // bold_ must stay unchanged.
  if (FT_New_Memory_Face(static_cast<FT_Library>(library_),
                         reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
    Log::Write(fmt::format("Cannot open a {} font of {} px for a web page",
                           bold ? "bold" : "regular", pixelSize));
    return nullptr;
  }
  return std::unique_ptr<PageFont>(new PageFont(face, std::max(1, pixelSize)));
}

std::vector<std::filesystem::path> PageFonts::DefaultFolders(const std::filesystem::path& assets) {
  return {assets / "fonts", "/usr/share/fonts/truetype/dejavu"};
}

}  // namespace m3
