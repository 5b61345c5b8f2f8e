#pragma once

#include "art/SoundSynth.h"

namespace m3 {

enum class MusicPiece { Map, Level, Boss };

// A seamless loop of the piece, 13 to 16 seconds long: its end runs on into its start.
synth::Samples ComposeMusic(MusicPiece piece);

}  // namespace m3
