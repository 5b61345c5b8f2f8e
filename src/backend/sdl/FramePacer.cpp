#include "backend/sdl/FramePacer.h"

namespace m3 {

uint64_t FramePacer::NextFrameDue(uint64_t now, bool drawn) {
  undrawnFrames_ = drawn ? 0 : undrawnFrames_ + 1;
  const uint64_t period =
      ticksPerSecond_ / (resting() ? kRestingFramesPerSecond : kFramesPerSecond);
  // A frame that ran long starts the rhythm afresh rather than rushing to catch up.
  if (due_ == 0 || now > due_ + period) due_ = now;
  due_ += period;
  return due_;
}

void FramePacer::Wake() {
  undrawnFrames_ = 0;
  due_ = 0;
}

}  // namespace m3
