#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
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
  TTF_Font* Font(int pixels, int outline);
  RenderedText Make(const TextDraw& text);

  SDL_Renderer* renderer_;
  std::vector<char> fontBytes_;                     // the fonts read from here as long as they live
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by pixel size and outline width
  std::unordered_map<std::string, Cached> cache_;
  int64_t frame_ = 0;
};

}  // namespace m3
