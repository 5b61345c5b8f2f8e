/*
 * Renders labels with SDL_ttf into textures and caches them by size, colours, wrapping, alignment
 * and text. The constructor loads the font's bytes and tries them once; if that fails they stay
 * empty and Render returns an empty result. Otherwise Render looks the label up by KeyOf, has Make
 * draw a new one and stamps the frame, by which EndFrame drops old labels. Whatever Make comes to
 * depend on must also go into KeyOf, or labels that look different would share a texture.
 */
#include "backend/sdl/SdlText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/sdl/SdlColor.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace m3 {

namespace {

// Labels not drawn for this many frames lose their texture.
constexpr int64_t kKeepFrames = 120;

// Only the horizontal part matters to the picture, so labels that differ just in vertical
// alignment share a texture.
int WrappedAlign(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

int PixelSize(const TextDraw& text) {
  return std::max(1, static_cast<int>(std::lround(text.fontSize)));
}

// Whole-number division: 40 pixels give an outline of 2, and sizes below 32 give 1.
int OutlineWidth(int pixels) {
  return std::max(1, pixels / 16);
}

}  // namespace

std::filesystem::path SdlText::FindFont(const std::filesystem::path& assets) {
  const std::filesystem::path shipped = assets / "fonts" / "DejaVuSans.ttf";
  // With an error code the check returns false instead of throwing, so an unreadable path falls
  // through to the system's font.
  std::error_code error;
  if (std::filesystem::is_regular_file(shipped, error)) return shipped;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SdlText::SdlText(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : renderer_(renderer) {
  auto bytes = ReadWholeFile(fontFile);
  if (!bytes || bytes->empty()) {
    Log::Write(fmt::format("No font at {}: text is not drawn", fontFile.string()));
    return;
  }
  fontBytes_.assign(bytes->begin(), bytes->end());
  // A trial at 16 pixels: bytes that are no font are cleared here, which makes ready() false and
  // spares every label a failed attempt.
  if (!Font(16, 0)) fontBytes_.clear();
}

SdlText::~SdlText() {
  for (auto& [key, cached] : cache_)
    if (cached.rendered.texture) SDL_DestroyTexture(cached.rendered.texture);
  // Members are destroyed after this body, so the font closes while fontBytes_, which it reads
  // from, still exists.
  if (font_) TTF_CloseFont(font_);
}

std::string SdlText::KeyOf(const TextDraw& text) {
  // No outline and a clear one give the same colour here but textures of different size, so the
  // key also holds has_value. The text comes last in the key, where a '|' in it cannot shift
  // another field.
  const Color outline = text.outline.value_or(Color::Clear());
  // The fill's alpha is applied when drawing, so a fading label keeps its texture.
  return fmt::format(
      "{}|{},{},{}|{},{},{},{}|{}|{}|{}|{}", PixelSize(text), ColorByte(text.color.r),
      ColorByte(text.color.g), ColorByte(text.color.b), ColorByte(outline.r), ColorByte(outline.g),
      ColorByte(outline.b), ColorByte(outline.a), text.outline.has_value(),
      text.wrap ? static_cast<int>(text.box.width) : 0, WrappedAlign(text.alignment), text.text);
}

TTF_Font* SdlText::Font(int pixels, int outline) {
  if (!font_) {
    font_ = TTF_OpenFontRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixels);
    if (!font_) {
      Log::Write(fmt::format("Cannot open the font at {} pixels: {}", pixels, TTF_GetError()));
      return nullptr;
    }
    fontPixels_ = pixels;
  }
  // fontPixels_ changes only once the font has taken the size, so after a failure the next call
  // for that size tries again.
  if (pixels != fontPixels_) {
    if (TTF_SetFontSize(font_, pixels) != 0) {
      Log::Write(fmt::format("Cannot set the font to {} pixels: {}", pixels, TTF_GetError()));
      return nullptr;
    }
    fontPixels_ = pixels;
  }
  if (outline != fontOutline_) {
    TTF_SetFontOutline(font_, outline);
    fontOutline_ = outline;
  }
  return font_;
}

const RenderedText& SdlText::Render(const TextDraw& text) {
  static const RenderedText kNothing;
  if (!ready() || text.text.empty()) return kNothing;
  auto [entry, made] = cache_.try_emplace(KeyOf(text));
  // A failed Make is cached as an empty result too, so a label that cannot be drawn is not tried
  // and logged every frame.
  if (made) entry->second.rendered = Make(text);
  entry->second.lastUsed = frame_;
  return entry->second.rendered;
}

void SdlText::EndFrame() {
  ++frame_;
  // The sweep runs at every 120th frame, so a label may outlive the limit: last used in frame 1,
  // it is 119 frames old at frame 120 and goes at frame 240.
  if (frame_ % kKeepFrames) return;
  std::erase_if(cache_, [this](auto& item) {
    if (frame_ - item.second.lastUsed < kKeepFrames) return false;
    if (item.second.rendered.texture) SDL_DestroyTexture(item.second.rendered.texture);
    return true;
  });
}

RenderedText SdlText::Make(const TextDraw& text) {
  const int pixels = PixelSize(text);
  const int wrap = text.wrap ? std::max(1, static_cast<int>(text.box.width)) : 0;
  // The outline adds its width on both sides of a line, so its pass wraps wider to break at the
  // same words as the fill: 200 becomes 204 for an outline of 2.
  auto render = [&](int outline, SDL_Color color) -> SDL_Surface* {
    TTF_Font* font = Font(pixels, outline);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(text.alignment));
    // A wrap length of 0 breaks lines only at newlines.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), color,
                                          wrap ? wrap + 2 * outline : 0);
  };
  SDL_Surface* surface = render(0, ToSdlColor(text.color, 1));
  if (surface && text.outline) {
    const int outline = OutlineWidth(pixels);
    if (SDL_Surface* behind = render(outline, ToSdlColor(*text.outline, text.outline->a))) {
      // The outlined surface is larger on each side, so the fill is moved in by the outline's
      // width to lie centred on it. Blending lets the outline show through the fill's transparent
      // pixels. If the outline cannot be rendered, the plain label is used.
      SDL_Rect place{outline, outline, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, behind, &place);
      SDL_FreeSurface(surface);
      surface = behind;
    }
  }
  if (!surface) {
    Log::Write(fmt::format("Cannot draw the text '{}': {}", text.text, TTF_GetError()));
    return {};
  }
  // The size is read before the surface is freed. A refused texture leaves a null pointer beside a
  // real size, so it is the texture that tells whether there is something to draw.
  RenderedText rendered{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
  return rendered;
}

}  // namespace m3
