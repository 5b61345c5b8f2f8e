#pragma once

#include <stop_token>

#include "art/SoundSynth.h"

namespace m3 {

enum class MusicPiece { Map, Level, Boss };

// A seamless loop of the piece, 13 to 16 seconds long: its end runs on into its start. Gives up,
// empty, within a note of `stop` being asked.
synth::Samples ComposeMusic(MusicPiece piece, const std::stop_token& stop = {});

}  // namespace m3
