/*
 * Caches resampled and cropped sprite textures by image address and look. Find makes a missing one
 * if the frame's pixel allowance is not used up, and stamps it with the frame number. EndFrame
 * advances that number, renews the allowance and evicts the longest unused looks once bytes_
 * passes the budget. Without a call to EndFrame each frame the allowance stays spent and Find
 * returns null for new looks.
 */
#include "backend/sdl/SdlPreparedSprites.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "backend/sdl/SdlSpriteTextures.h"

namespace m3 {

namespace {

size_t BytesOf(const SdlPreparedSprites::Prepared& prepared) {
  return prepared.texture ? static_cast<size_t>(prepared.part.w) * prepared.part.h * 4 : 0;
}

}  // namespace

size_t SdlPreparedSprites::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const Image*>{}(key.image);
  // The two mirror flags are packed into 0 to 3, so mirrorX alone gives 2 and mirrorY alone 1.
  for (const int part : {key.look.width, key.look.height, key.look.degrees,
                         key.look.mirrorX * 2 + key.look.mirrorY}) {
    hash = hash * 1000003u ^ static_cast<size_t>(part);
  }
  return hash;
}

SdlPreparedSprites::~SdlPreparedSprites() {
  for (auto& [key, entry] : entries_)
    Release(entry);
}

void SdlPreparedSprites::Release(Entry& entry) {
  if (entry.prepared.texture) SDL_DestroyTexture(entry.prepared.texture);
  // BytesOf counts 0 without a texture pointer, so the bytes come off before the entry is reset.
  bytes_ -= BytesOf(entry.prepared);
  entry.prepared = {};
}

const SdlPreparedSprites::Prepared* SdlPreparedSprites::Find(const Sprite& sprite,
                                                             const SpriteLook& look) {
  static const Prepared kNothing;
  const std::shared_ptr<const Image>& source = sprite.Pixels();
  const Image* image = source.get();
  if (!image || image->width <= 0 || image->height <= 0) return &kNothing;
  const Key key{image, look};
  auto found = entries_.find(key);
  if (found != entries_.end() && found->second.image.expired()) {
    Release(found->second);
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    // The check comes before the making, so the last look may overshoot: with 39999 pixels made,
    // an unturned 200 by 200 look still goes through and brings the total to 79999. This also lets
    // a look larger than the allowance be made.
    if (pixelsMade_ >= kPixelsMadePerFrame) return nullptr;
    const Image pixels = ResampleSprite(*image, look);
    pixelsMade_ += static_cast<int64_t>(pixels.width) * pixels.height;
    const CroppedImage cropped = CropToCover(pixels);
    Entry entry{source,
                {nullptr, pixels.width, pixels.height,
                 SDL_Rect{cropped.x, cropped.y, cropped.image.width, cropped.image.height}}};
    // A refused texture is stored as a null one, so it is not resampled again while its entry
    // lives.
    if (SDL_Texture* texture = MakeTexture(renderer_, cropped.image)) {
      entry.prepared.texture = texture;
      bytes_ += BytesOf(entry.prepared);
    }
    found = entries_.emplace(key, entry).first;
  }
  found->second.lastUsed = frame_;
  return &found->second.prepared;
}

size_t SdlPreparedSprites::BudgetFor(int outputWidth, int outputHeight) {
  const size_t screen = static_cast<size_t>(std::max(outputWidth, 0)) *
                        static_cast<size_t>(std::max(outputHeight, 0)) * 4;
  // For 1280 by 720, two screens are 7372800 bytes and pass unchanged; 1920 by 1080 would need
  // 16588800 and is cut to 12582912. A size of 0 gives the smallest budget.
  return std::clamp(2 * screen, kSmallestBudgetBytes, kLargestBudgetBytes);
}

void SdlPreparedSprites::EndFrame() {
  ++frame_;
  pixelsMade_ = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const size_t budget = BudgetFor(outputWidth, outputHeight);
  if (bytes_ <= budget) return;
  // Down to three quarters of the budget, so the sweep does not run every frame.
  std::vector<std::pair<int64_t, Key>> byAge;
  for (const auto& [key, entry] : entries_)
    byAge.emplace_back(entry.lastUsed, key);
  std::sort(byAge.begin(), byAge.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [lastUsed, key] : byAge) {
    // frame_ has already advanced, so looks drawn in the frame just ended carry frame_ - 1 and
    // stay even if the budget is exceeded. The list is sorted by age, so all after the first such
    // look are as recent.
    if (bytes_ <= budget / 4 * 3 || lastUsed >= frame_ - 1) break;
    auto found = entries_.find(key);
    Release(found->second);
    entries_.erase(found);
  }
}

}  // namespace m3
