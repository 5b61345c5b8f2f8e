/*
 * Keeps scene builders by name and times the switches between scenes. TakeDue names the scene to
 * switch to, from an immediate request or a background load whose time is up; MarkDone then
 * completes that load for whoever polls it.
 */
#include "platform/Scenes.h"

#include <algorithm>

namespace m3 {

void Scenes::Register(std::string name, SceneBuilder builder, double loadSeconds) {
  entries_[std::move(name)] = Entry{std::move(builder), loadSeconds};
}

const SceneBuilder* Scenes::Builder(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second.builder;
}

std::shared_ptr<SceneLoad> Scenes::RequestInBackground(std::string name) {
  auto load = std::make_shared<SceneLoad>();
  const auto found = entries_.find(name);
  load->duration_ = found == entries_.end() ? 0 : found->second.loadSeconds;
  load->sceneName_ = std::move(name);
  background_ = load;
  return load;
}

// An immediate request wins and drops the background load. Otherwise progress is elapsed over
// duration: 0.5 of 2 seconds gives 0.25, and a zero duration is due at once.
std::optional<std::string> Scenes::TakeDue(double unscaledDelta) {
  if (immediate_) {
    auto name = std::move(*immediate_);
    immediate_.reset();
    background_.reset();
    return name;
  }
  if (!background_) return std::nullopt;
  background_->elapsed_ += unscaledDelta;
  const double fraction =
      background_->duration_ <= 0 ? 1 : background_->elapsed_ / background_->duration_;
  background_->progress_ = static_cast<float>(std::min(1.0, fraction));
  if (fraction < 1) return std::nullopt;
  switching_ = std::move(background_);
  return switching_->sceneName_;
}

void Scenes::MarkDone() {
  if (switching_) switching_->done_ = true;
  switching_.reset();
}

}  // namespace m3
