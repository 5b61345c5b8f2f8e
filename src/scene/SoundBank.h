#pragma once

namespace m3 {

class SoundBase;
class SoundKit;
class World;

// The sound bank "SoundBase" with every clip taken from the synthesised kit.
SoundBase& CreateSoundBase(World& world, const SoundKit& kit);

}  // namespace m3
