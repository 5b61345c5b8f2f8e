#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Playhead.h"

namespace m3 {

// The legacy animation player: clips by name, one playing at a time, sampled every frame. Events
// are sent to the object's components as they are passed.
class Animation final : public Component {
 public:
  // Plays in real time, so a popup opens and closes while the game is paused.
  bool unscaledTime = false;
  // How fast the playing clip moves: 0 holds it where it is, 1 plays it as made. Play keeps it.
  float speed = 1;

  // A clip of the same name is replaced; a clip playing now plays on to its end.
  void AddClip(AnimationClip clip, std::string name);
  // Shares one clip between many players.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

  // Starts the clip from its beginning and shows its first pose at once; it moves from the next
  // frame on. False, with a log line, when there is no clip by that name.
  bool Play(std::string_view name);
  // The object keeps the pose it has.
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
  // Seconds since the playing clip started, loops included; 0 when nothing plays.
  double time() const { return playing_ ? playhead_.elapsed() : 0; }

 protected:
  void Update() override;

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::shared_ptr<const AnimationClip> playing_;
  std::string playingName_;
  Playhead playhead_;
  int64_t startFrame_ = 0;
  uint64_t playSerial_ = 0;  // tells an event handler's Play or Stop from the play it interrupts
};

}  // namespace m3
