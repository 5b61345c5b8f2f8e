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

SoundKit::SoundKit(std::stop_token stop) : stop_(std::move(stop)) {
  for (const SoundRecipe& recipe : SoundEffectRecipes()) {
    if (stop_.stop_requested()) return;
    if (recipe.variants == 0) {
      clips_.emplace(recipe.name, MakeClip(std::string(recipe.name), recipe.make(0)));
      continue;
    }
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

const AudioClipRef& SoundKit::Music(MusicPiece piece) {
  static constexpr std::array<const char*, 3> kNames{"music_map", "music_level", "music_boss"};
  const auto index = static_cast<size_t>(piece);
  if (!music_[index]) music_[index] = MakeClip(kNames[index], ComposeMusic(piece, stop_));
  return music_[index];
}

void PendingSoundKit::SynthesiseOnThread() {
  synthesis_ = std::jthread([this](const std::stop_token& stop) {
    auto kit = std::make_shared<SoundKit>(stop);
    for (MusicPiece piece : {MusicPiece::Map, MusicPiece::Level, MusicPiece::Boss}) {
      if (stop.stop_requested()) return;
      kit->Music(piece);
    }
    if (!stop.stop_requested()) Deliver(std::move(kit));
  });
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
