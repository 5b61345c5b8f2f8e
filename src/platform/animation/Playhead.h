#pragma once

#include <span>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace m3 {

// An event passed while a playhead moved, at the unwrapped time it was passed. It points into
// the list given to CollectPassed.
struct PassedEvent {
  double at = 0;
  const AnimationEvent* event = nullptr;
};

// A play position on a timeline of a given length that plays once (then holds its end) or loops.
// Time is kept unwrapped so every pass over an event is seen, however long the step.
class Playhead {
 public:
  Playhead() = default;
  // A timeline without length never loops.
  Playhead(double length, bool loops);

  double length() const { return length_; }
  bool loops() const { return loops_; }
  double elapsed() const { return elapsed_; }
  // Where to sample: the place within the current loop, or held at the end.
  double position() const;
  // A timeline that plays once has reached its end.
  bool ended() const { return !loops_ && elapsed_ >= length_; }
  // Some step has moved it off the start.
  bool started() const { return startPassed_; }

  // A step of no time passes nothing, so the start is passed by the first step that moves.
  void Advance(double delta);
  // Appends, in time order, the events the last step passed: each once per pass, so once per
  // loop, the start included on the first step. Events beyond a loop's length are never passed.
  void CollectPassed(std::span<const AnimationEvent> events, std::vector<PassedEvent>& out) const;

 private:
  bool InStep(double at) const;

  double length_ = 0;
  bool loops_ = false;
  double elapsed_ = 0;
  double stepFrom_ = 0;
  bool stepped_ = false;      // the last Advance moved
  bool startPassed_ = false;  // some step has moved
  bool stepHasStart_ = false;
};

}  // namespace m3
