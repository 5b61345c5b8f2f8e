/*
 * Adds up the bytes of pixels and sound samples and formats the totals as text; the counters for
 * sounds and music add to a MemoryUse the caller passes in.
 */
#include "app/MemoryReport.h"

#include <fmt/format.h>

#include <unordered_set>

namespace m3 {

size_t SpriteBytes(const SpriteLibrary& sprites) {
  std::unordered_set<const Image*> counted;
  size_t bytes = 0;
  for (const auto& [name, sprite] : sprites.all()) {
    // Either image may be null; sharing is judged by pointer, so two separate images with equal
    // pixels both count.
    for (const auto& pixels : {sprite->image, sprite->paintedOnUse})
      if (pixels && counted.insert(pixels.get()).second) bytes += pixels->rgba.size();
  }
  return bytes;
}

size_t ClipBytes(const AudioClipRef& clip) {
  return clip ? clip->frames() * sizeof(ClipSample) : 0;
}

void CountSounds(const SoundKit& sounds, MemoryUse& use) {
  // Adds to the running total, so counting the same kit twice doubles it.
  for (const auto& [name, clip] : sounds.clips())
    use.sounds += ClipBytes(clip);
}

void CountMusic(const std::vector<AudioClipRef>& music, MemoryUse& use) {
  for (const AudioClipRef& piece : music)
    use.music += ClipBytes(piece);
}

std::string FormatMemoryUse(std::string_view when, const MemoryUse& use) {
  constexpr double kMebibyte = 1 << 20;
  return fmt::format(
      "Memory {}: sprites {:.1f} MiB, textures {:.1f} MiB, sounds {:.1f} MiB, "
      "music {:.1f} MiB",
      when, static_cast<double>(use.sprites) / kMebibyte,
      static_cast<double>(use.textures) / kMebibyte, static_cast<double>(use.sounds) / kMebibyte,
      static_cast<double>(use.music) / kMebibyte);
}

}  // namespace m3
