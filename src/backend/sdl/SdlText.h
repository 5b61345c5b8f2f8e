#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

namespace m3 {

// A label drawn once into a texture.
struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Anti-aliased text through SDL_ttf with one font file. A label's texture is kept while it is
// drawn, so an unchanged label costs one copy a frame; one not drawn for a while is let go.
class SdlText {
 public:
  // The font file the game ships, else the system's DejaVu Sans.
  static std::filesystem::path FindFont(const std::filesystem::path& assets);

  // Without a usable font file the game draws no text; the log says why, once.
  SdlText(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool ready() const { return !fontBytes_.empty(); }
  // Null texture when there is nothing to draw.
  const RenderedText& Render(const TextDraw& text);
  // Called once a frame: forgets the labels not drawn lately.
  void EndFrame();

 private:
  struct Cached {
    RenderedText rendered;
    int64_t lastUsed = 0;
  };

  static std::string KeyOf(const TextDraw& text);
  // The one font, set to that size and outline. One font for every size keeps one FreeType face
  // and one shaping table set instead of one per size; a size change only empties the glyph cache,
  // and labels are drawn once into their textures anyway.
  TTF_Font* Font(int pixels, int outline);
  RenderedText Make(const TextDraw& text);

  SDL_Renderer* renderer_;
  std::vector<char> fontBytes_;  // the font reads from here as long as it lives
  TTF_Font* font_ = nullptr;
  int fontPixels_ = 0;
  int fontOutline_ = 0;
  std::unordered_map<std::string, Cached> cache_;
  int64_t frame_ = 0;
};

}  // namespace m3
