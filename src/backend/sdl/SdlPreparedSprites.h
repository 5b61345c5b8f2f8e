#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backend/sdl/SpriteResample.h"
#include "platform/render/Sprite.h"

namespace m3 {

// For the software renderer, which turns and scales slowly and roughly: each look of a sprite
// (size, angle, mirroring) is resampled once into a texture, so drawing it is a plain copy. Looks
// not drawn lately go first when the textures outgrow their budget.
class SdlPreparedSprites {
 public:
  // The look without its transparent border: the texture covers `part` of the look's box.
  struct Prepared {
    SDL_Texture* texture = nullptr;
    int width = 0;  // the look's whole box
    int height = 0;
    SDL_Rect part{};
  };

  // Two screens' worth of pixels hold the looks of a board at rest, within these bounds.
  static constexpr size_t kSmallestBudgetBytes = 2u << 20;
  static constexpr size_t kLargestBudgetBytes = 12u << 20;
  // Making a look costs; a frame makes looks of this many pixels at most, so a screen of new
  // looks (the first frame) spreads over a few frames.
  static constexpr int64_t kPixelsMadePerFrame = 40000;

  explicit SdlPreparedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlPreparedSprites();
  SdlPreparedSprites(const SdlPreparedSprites&) = delete;
  SdlPreparedSprites& operator=(const SdlPreparedSprites&) = delete;

  // Null when the look is not made yet and this frame has made its share: draw the sprite some
  // other way. A null texture: nothing to draw (no pixels, or the renderer refused it).
  const Prepared* Find(const Sprite& sprite, const SpriteLook& look);
  // Called once a frame: keeps the textures within the budget for the renderer's output.
  void EndFrame();
  static size_t BudgetFor(int outputWidth, int outputHeight);
  // The pixels of the textures held.
  size_t bytes() const { return bytes_; }

 private:
  struct Key {
    const Image* image;
    SpriteLook look;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    std::weak_ptr<const Image> image;  // a new image at a freed one's address is another sprite
    Prepared prepared;
    int64_t lastUsed = 0;
  };

  void Release(Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  size_t bytes_ = 0;
  int64_t frame_ = 0;
  int64_t pixelsMade_ = 0;  // this frame
};

}  // namespace m3
