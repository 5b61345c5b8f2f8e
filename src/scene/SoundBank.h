#pragma once

namespace m3 {

class MusicBase;
class SoundBase;
class SoundKit;
class World;

// The sound bank "SoundBase" with every clip taken from the synthesised kit.
SoundBase& CreateSoundBase(World& world, const SoundKit& kit);
// The music player "MusicBase" with the map, level and boss loops as entries 0, 2 and 3.
MusicBase& CreateMusicBase(World& world, SoundKit& kit);

}  // namespace m3
