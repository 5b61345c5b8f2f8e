/*
 * Moves a play position and finds the events each step crossed: Advance records the step and
 * CollectPassed reads it, so collect before the next Advance. A step includes its end but not its
 * start, so an event on the boundary of two steps is passed once; only the first moving step
 * includes its start.
 */
#include "platform/animation/Playhead.h"

#include <algorithm>
#include <cmath>

namespace m3 {

Playhead::Playhead(double length, bool loops)
    : length_(length < 0 ? 0 : length), loops_(loops && length > 0) {}

double Playhead::position() const {
  return loops_ ? std::fmod(elapsed_, length_) : std::min(elapsed_, length_);
}

void Playhead::Advance(double delta) {
  stepped_ = delta > 0;
  if (!stepped_) return;
  stepFrom_ = elapsed_;
  stepHasStart_ = !startPassed_;
  startPassed_ = true;
  elapsed_ += delta;
}

bool Playhead::InStep(double at) const {
  const double upTo = loops_ ? elapsed_ : std::min(elapsed_, length_);
  return (at > stepFrom_ || (stepHasStart_ && at >= stepFrom_)) && at <= upTo;
}

void Playhead::CollectPassed(std::span<const AnimationEvent> events,
                             std::vector<PassedEvent>& out) const {
  if (!stepped_) return;
  const size_t first = out.size();
  for (const AnimationEvent& event : events) {
    if (!loops_) {
      if (InStep(event.time)) out.push_back({event.time, &event});
      continue;
    }
    if (event.time > length_) continue;
    // With length 2, an event at 0.5 and a step from 1 to 5, the search starts at loop 0: 0.5 is
    // outside the step, 2.5 and 4.5 are passed, and 6.5 ends it.
    const double firstLoop = std::max(0.0, std::floor((stepFrom_ - event.time) / length_));
    for (double loop = firstLoop;; ++loop) {
      const double at = event.time + loop * length_;
      if (at > elapsed_) break;
      if (InStep(at)) out.push_back({at, &event});
    }
  }
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const PassedEvent& a, const PassedEvent& b) { return a.at < b.at; });
}

}  // namespace m3
