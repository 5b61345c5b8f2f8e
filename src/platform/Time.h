#pragma once

#include <cstdint>

namespace m3 {

// The game's clocks, as seen from inside a frame. Scaled time is "now" for every wait and delayed
// call; inside a fixed step it is the time of that step.
struct Time {
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  double time = 0;          // scaled game time ("now")
  double unscaledTime = 0;  // real time since start, capped per frame like the delta
  double deltaTime = 0;     // this frame's scaled delta; the fixed delta inside a fixed step
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = kFixedDeltaTime;
  double timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace m3
