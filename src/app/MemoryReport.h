#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "art/SoundKit.h"
#include "platform/render/Sprite.h"

namespace m3 {

// Where the game's memory goes, in bytes: the sprites' pixels, the renderer's textures, the sound
// effects' and the music's samples.
struct MemoryUse {
  size_t sprites = 0;
  size_t textures = 0;
  size_t sounds = 0;
  size_t music = 0;
};

// An image shared by several sprites counts once.
size_t SpriteBytes(const SpriteLibrary& sprites);
size_t ClipBytes(const AudioClipRef& clip);
// The effects go to `sounds`.
void CountSounds(const SoundKit& sounds, MemoryUse& use);
// The loops the music player holds go to `music`.
void CountMusic(const std::vector<AudioClipRef>& music, MemoryUse& use);

// "Memory at start: sprites 1.2 MiB, textures 0.0 MiB, sounds 0.4 MiB, music 1.4 MiB", with
// `when` after "Memory".
std::string FormatMemoryUse(std::string_view when, const MemoryUse& use);

}  // namespace m3
