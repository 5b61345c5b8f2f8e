#pragma once

#include <span>
#include <string_view>

#include "art/SoundSynth.h"

namespace m3 {

// How one sound effect of the game is made. One with variants is a list the game picks among:
// its entries are named after it with their index ("swish0", "swish1", ...).
struct SoundRecipe {
  std::string_view name;
  int variants;  // 0: a single clip
  synth::Samples (*make)(int variant);
};

std::span<const SoundRecipe> SoundEffectRecipes();

}  // namespace m3
