#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/SoundMusic.h"
#include "platform/Audio.h"

namespace m3 {

// Every sound the game plays, synthesised by our own code: the sound effects when the kit is made,
// each music loop when it is first asked for. The same every time: noise comes from fixed seeds.
class SoundKit {
 public:
  SoundKit();

  // A clip by name: a single effect ("click") or an entry of a list ("swish1"). Null, with a log
  // line, when there is none.
  AudioClipRef Find(std::string_view name) const;
  // The entries of a list ("swish": swish0, swish1, ...); empty, with a log line, when there is
  // no such list.
  const std::vector<AudioClipRef>& List(std::string_view name) const;
  // Every sound effect by name, list entries included.
  const std::map<std::string, AudioClipRef, std::less<>>& clips() const { return clips_; }

  // Named "music_map", "music_level", "music_boss".
  const AudioClipRef& Music(MusicPiece piece);
  // The pieces composed so far; null for one not asked for yet.
  const std::array<AudioClipRef, 3>& composedMusic() const { return music_; }

 private:
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::map<std::string, std::vector<AudioClipRef>, std::less<>> lists_;
  std::array<AudioClipRef, 3> music_;
};

}  // namespace m3
