#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "art/SoundMusic.h"
#include "platform/Audio.h"

namespace m3 {

// Every sound the game plays, synthesised by our own code: the sound effects when the kit is made,
// a music loop whenever it is asked for. The same every time: noise comes from fixed seeds.
class SoundKit {
 public:
  // Stops between sounds once `stop` is asked; such a kit lacks sounds and is for nobody.
  explicit SoundKit(const std::stop_token& stop = {});

  // A clip by name: a single effect ("click") or an entry of a list ("swish1"). Null, with a log
  // line, when there is none.
  AudioClipRef Find(std::string_view name) const;
  // The entries of a list ("swish": swish0, swish1, ...); empty, with a log line, when there is
  // no such list.
  const std::vector<AudioClipRef>& List(std::string_view name) const;
  // Every sound effect by name, list entries included.
  const std::map<std::string, AudioClipRef, std::less<>>& clips() const { return clips_; }

  // Named "music_map", "music_level", "music_boss"; composed anew on every call and kept by the
  // caller, so that only the loop playing takes memory. Null once `stop` is asked.
  static AudioClipRef Music(MusicPiece piece, const std::stop_token& stop = {});

 private:
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::map<std::string, std::vector<AudioClipRef>, std::less<>> lists_;
};

// A sound kit that is there at once (tests, tools) or being made on a thread of its own, so that
// the first frame does not wait for it. The game asks for it every frame until it is handed over.
class PendingSoundKit {
 public:
  // Nothing yet: Deliver or SynthesiseOnThread brings the kit.
  PendingSoundKit() = default;
  explicit PendingSoundKit(std::shared_ptr<SoundKit> kit) : kit_(std::move(kit)) {}
  // Stops the synthesis that is still going and waits for its thread.
  ~PendingSoundKit() = default;
  PendingSoundKit(const PendingSoundKit&) = delete;
  PendingSoundKit& operator=(const PendingSoundKit&) = delete;

  // Makes every sound effect on a new thread, then delivers them; music asked for later is
  // composed on a thread too.
  void SynthesiseOnThread();
  void Deliver(std::shared_ptr<SoundKit> kit);
  // The kit once delivered, else null; never waits.
  std::shared_ptr<SoundKit> Ready() const;

  // Starts composing the loop of `piece` (at once, before returning, unless the kit is
  // synthesised on a thread); ReadyMusic brings it. Asking again drops the piece asked before.
  void AskForMusic(MusicPiece piece);
  // The loop asked for last, once composed; else null. Never waits.
  AudioClipRef ReadyMusic() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<SoundKit> kit_;
  AudioClipRef music_;
  bool onThreads_ = false;
  // Last, so that they are stopped and joined before the rest goes.
  std::jthread synthesis_;
  std::jthread composing_;
};

}  // namespace m3
