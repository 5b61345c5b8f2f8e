#pragma once

#include <cstdint>

namespace m3 {

// When the next frame is due, in the clock's ticks. Frames come at about 60 a second; once the
// picture has stood still for a few frames they come at half that (the game's logic and the
// draw list cost most of a frame at rest), and the first one that draws brings the full rate back.
class FramePacer {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kRestingFramesPerSecond = 30;
  // Undrawn frames in a row before the picture counts as at rest.
  static constexpr int kFramesBeforeRest = 10;

  explicit FramePacer(uint64_t ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}

  // After a frame that drew or did not; gives the tick at which the next one is due.
  uint64_t NextFrameDue(uint64_t now, bool drawn);
  // Something came in (input, a window event): the next frame is due now, at the full rate.
  void Wake();
  bool resting() const { return undrawnFrames_ >= kFramesBeforeRest; }

 private:
  uint64_t ticksPerSecond_;
  uint64_t due_ = 0;
  int undrawnFrames_ = 0;
};

}  // namespace m3
