/*
 * Plays one named clip at a time on the component's object. Play picks the clip and resets the
 * playhead; each Update then advances it, poses the object and sends the events passed, in that
 * order, so handlers see the new pose.
 */
#include "platform/animation/Animation.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationFrame.h"

namespace m3 {

void Animation::AddClip(AnimationClip clip, std::string name) {
  AddClip(std::make_shared<const AnimationClip>(std::move(clip)), std::move(name));
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  clips_[std::move(name)] = std::move(clip);
}

bool Animation::Play(std::string_view name) {
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    Log::Write(fmt::format("Animation on '{}' has no clip '{}'", gameObject().name(), name));
    return false;
  }
  ++playSerial_;
  // Shares ownership, so replacing the clip under this name does not touch the one playing.
  playing_ = found->second;
  playingName_ = found->first;
  playhead_ = Playhead(playing_->length(), playing_->wrapMode == WrapMode::Loop);
  startFrame_ = AnimationStartFrame(world());
  playing_->Sample(gameObject(), 0);
  return true;
}

void Animation::Stop() {
  ++playSerial_;
  playing_.reset();
  playingName_.clear();
}

void Animation::Update() {
  if (!playing_) return;
  // Held here: an event may replace the clip in the player.
  const std::shared_ptr<const AnimationClip> clip = playing_;
  playhead_.Advance(AnimationDelta(world(), startFrame_, unscaledTime) * speed);
  clip->Sample(gameObject(), static_cast<float>(playhead_.position()));
  std::vector<PassedEvent> passed;
  playhead_.CollectPassed(clip->events(), passed);
  const uint64_t serial = playSerial_;
  for (const PassedEvent& event : passed) {
    SendAnimationEvent(gameObject(), event.event->name);
    // The handler called Play or Stop: the remaining events belong to the interrupted play, and
    // the end check below must not stop a clip just started.
    if (playSerial_ != serial) return;
  }
  // A ClampForever clip stays in playing_ at its end, so IsPlaying remains true until Stop.
  if (clip->wrapMode == WrapMode::Once && playhead_.ended()) Stop();
}

}  // namespace m3
