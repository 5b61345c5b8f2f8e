#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace m3 {

// A texture with the image's pixels, blended by its alpha. Null when the renderer refuses it.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Image& image);

// One texture per sprite image, made the first time the image is drawn.
class SdlSpriteTextures {
 public:
  explicit SdlSpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlSpriteTextures();
  SdlSpriteTextures(const SdlSpriteTextures&) = delete;
  SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

  // Null for a sprite without pixels, or when the renderer refuses the texture (logged once).
  SDL_Texture* Find(const Sprite& sprite);
  // Lets go of the textures not found since the last call, and of images nobody holds any more:
  // drawn only now and then, a sprite costs its texture only then.
  void DropUnused();
  // The pixels of the textures held.
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    // An image freed and another made at the same address must not share a texture.
    std::weak_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    bool found = true;  // since the last DropUnused
  };
  void Release(const Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<const Image*, Entry> textures_;
  size_t bytes_ = 0;
};

}  // namespace m3
