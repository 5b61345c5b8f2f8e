/*
 * Holds one texture per image, keyed by the image's address. Find makes the texture on first
 * request and marks its entry as found; DropUnused clears the marks and frees the entries not
 * marked again since its previous call. MakeTexture does the conversion and upload and keeps no
 * state of its own.
 */
#include "backend/sdl/SdlSpriteTextures.h"

#include <fmt/format.h>

#include <vector>

#include "platform/Log.h"

namespace m3 {

SdlSpriteTextures::~SdlSpriteTextures() {
  for (auto& [image, entry] : textures_)
    Release(entry);
}

void SdlSpriteTextures::Release(const Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  bytes_ -= entry.bytes;
}

SDL_Texture* SdlSpriteTextures::Find(const Sprite& sprite) {
  const std::shared_ptr<const Image>& pixels = sprite.Pixels();
  const Image* image = pixels.get();
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  auto found = textures_.find(image);
  if (found != textures_.end()) {
    if (!found->second.image.expired()) {
      found->second.found = true;
      return found->second.texture;
    }
    Release(found->second);
    textures_.erase(found);
  }
  SDL_Texture* texture = MakeTexture(renderer_, *image);
  if (!texture) {
    Log::Write(fmt::format("Cannot make a texture for sprite {}: {}", sprite.name, SDL_GetError()));
  }
  // A refused texture is kept as a null entry of 0 bytes, so it is neither retried nor logged
  // again until the entry is dropped.
  const size_t bytes = texture ? image->rgba.size() : 0;
  bytes_ += bytes;
  textures_.emplace(image, Entry{pixels, texture, bytes});
  return texture;
}

void SdlSpriteTextures::DropUnused() {
  for (auto item = textures_.begin(); item != textures_.end();) {
    Entry& entry = item->second;
    // A new entry starts as found, so it survives the first call and goes at the second unless
    // Find returned it in between.
    if (entry.found && !entry.image.expired()) {
      entry.found = false;
      ++item;
    } else {
      Release(entry);
      item = textures_.erase(item);
    }
  }
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Image& image) {
  // The conversion reads exactly this many bytes, 800 for a 10 by 20 image, so another size is
  // refused.
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
  // ARGB8888 is every renderer's own format, and the software one blends it fastest.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, while ARGB8888 is a packed
  // 32-bit value.
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                    image.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.width * 4);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace m3
