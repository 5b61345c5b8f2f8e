#pragma once

#include "platform/Vector.h"

namespace m3 {

// A rocket's climb from its start to its end. The time flown grows by one frame's delta per step
// of the flight, however long the step waits, so the climb takes longer than its time.
struct RocketPath {
  Vector3 start;
  Vector3 end;
  float time = 0;
  float elapsed = 0;

  bool Flying() const { return (end - start).xy().Magnitude() > kArrived && elapsed < time; }
  // One step on: where the rocket is now.
  Vector3 Advance(float frameDelta) {
    elapsed += frameDelta;
    return Vector3::Lerp(start, end, elapsed / time);
  }

  static constexpr float kArrived = 0.05f;
};

}  // namespace m3
