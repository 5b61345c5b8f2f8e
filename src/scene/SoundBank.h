#pragma once

namespace m3 {

class PendingSoundKit;
class SoundBase;
class SoundKit;
class World;

// The sound bank "SoundBase" with every clip taken from the synthesised kit.
SoundBase& CreateSoundBase(World& world, const SoundKit& kit);
// It and the music player "MusicBase" (the map, level and boss loops as entries 0, 2 and 3),
// silent until the kit is ready: the bank is filled on the first frame that finds it there (at
// once when it is), and a sound asked for before is skipped. The player holds only the loop it
// plays: each is composed when asked for, and starts once composed.
void CreateSoundBank(World& world, PendingSoundKit& kit);

}  // namespace m3
