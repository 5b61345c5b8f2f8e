/*
 * Builds the sound effects from their recipes as named, shared clips, and passes them and the
 * composed music to whoever polls for them. SynthesiseOnThread runs the SoundKit constructor on a
 * thread and ends in Deliver; AskForMusic leaves its result in music_, and Ready and ReadyMusic
 * read what has arrived. Threads share kit_ and music_ under mutex_, while the slow synthesis runs
 * outside the lock so that polling does not wait for it.
 */
#include "art/SoundKit.h"

#include <fmt/format.h>

#include <memory>

#include "art/SoundEffects.h"
#include "platform/Log.h"

namespace m3 {

namespace {

AudioClipRef MakeClip(std::string name, synth::Samples samples) {
  return std::make_shared<const AudioClip>(
      AudioClip{std::move(name), std::make_shared<const ClipSamples>(ToClipSamples(samples))});
}

}  // namespace

SoundKit::SoundKit(const std::stop_token& stop) {
  for (const SoundRecipe& recipe : SoundEffectRecipes()) {
    if (stop.stop_requested()) return;
    if (recipe.variants == 0) {
      clips_.emplace(recipe.name, MakeClip(std::string(recipe.name), recipe.make(0)));
      continue;
    }
    // Each entry goes into both maps as one shared clip: List("swish")[1] and Find("swish1") give
    // the same object, while the bare "swish" is not added to clips_.
    std::vector<AudioClipRef>& list = lists_[std::string(recipe.name)];
    for (int variant = 0; variant < recipe.variants; ++variant) {
      list.push_back(MakeClip(fmt::format("{}{}", recipe.name, variant), recipe.make(variant)));
      clips_.emplace(list.back()->name, list.back());
    }
  }
}

AudioClipRef SoundKit::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  Log::Write(fmt::format("Sound not found: {}", name));
  return nullptr;
}

const std::vector<AudioClipRef>& SoundKit::List(std::string_view name) const {
  static const std::vector<AudioClipRef> kNone;
  const auto found = lists_.find(name);
  if (found != lists_.end()) return found->second;
  Log::Write(fmt::format("Sound list not found: {}", name));
  return kNone;
}

AudioClipRef SoundKit::Music(MusicPiece piece, const std::stop_token& stop) {
  // Indexed by the value of MusicPiece, so the order must stay Map, Level, Boss.
  static constexpr std::array<const char*, 3> kNames{"music_map", "music_level", "music_boss"};
  synth::Samples samples = ComposeMusic(piece, stop);
  if (samples.empty()) return nullptr;
  return MakeClip(kNames[static_cast<size_t>(piece)], std::move(samples));
}

void PendingSoundKit::SynthesiseOnThread() {
  onThreads_ = true;
  synthesis_ = std::jthread([this](const std::stop_token& stop) {
    auto kit = std::make_shared<SoundKit>(stop);
    // Checked again because a stopped constructor returns normally, with a partial kit.
    if (!stop.stop_requested()) Deliver(std::move(kit));
  });
}

void PendingSoundKit::AskForMusic(MusicPiece piece) {
  // Stops the piece asked for before, within a note, and waits for its thread.
  composing_ = std::jthread();
  {
    // Cleared only after the join: before it, the old thread could still store its clip here and
    // ReadyMusic would return the wrong piece.
    const std::lock_guard lock(mutex_);
    music_ = nullptr;
  }
  if (!onThreads_) {
    AudioClipRef clip = SoundKit::Music(piece);
    const std::lock_guard lock(mutex_);
    music_ = std::move(clip);
    return;
  }
  composing_ = std::jthread([this, piece](const std::stop_token& stop) {
    AudioClipRef clip = SoundKit::Music(piece, stop);
    const std::lock_guard lock(mutex_);
    music_ = std::move(clip);
  });
}

AudioClipRef PendingSoundKit::ReadyMusic() const {
  const std::lock_guard lock(mutex_);
  return music_;
}

void PendingSoundKit::Deliver(std::shared_ptr<SoundKit> kit) {
  const std::lock_guard lock(mutex_);
  kit_ = std::move(kit);
}

std::shared_ptr<SoundKit> PendingSoundKit::Ready() const {
  const std::lock_guard lock(mutex_);
  return kit_;
}

}  // namespace m3
