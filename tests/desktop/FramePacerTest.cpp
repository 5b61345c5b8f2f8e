#include <gtest/gtest.h>

#include "backend/sdl/FramePacer.h"

namespace m3 {
namespace {

// A clock of 600 ticks a second: 10 ticks a frame at the full rate, 20 at rest.
constexpr uint64_t kTicksPerSecond = 600;
constexpr uint64_t kFullPeriod = 10;
constexpr uint64_t kRestingPeriod = 20;

// Runs frames that take no time, each starting when the last one was due; gives the last period.
uint64_t RunFrames(FramePacer& pacer, uint64_t& now, int frames, bool drawn) {
  uint64_t period = 0;
  for (int i = 0; i < frames; ++i) {
    const uint64_t due = pacer.NextFrameDue(now, drawn);
    period = due - now;
    now = due;
  }
  return period;
}

TEST(FramePacerTest, SlowsOnlyOnceThePictureStandsStillAndSpeedsUpAtTheFirstDrawnFrame) {
  FramePacer pacer(kTicksPerSecond);
  uint64_t now = 1000;
  EXPECT_EQ(RunFrames(pacer, now, 20, true), kFullPeriod);
  // The last frames before rest keep the full rate, so a pause of a few frames costs no time.
  EXPECT_EQ(RunFrames(pacer, now, FramePacer::kFramesBeforeRest - 1, false), kFullPeriod);
  EXPECT_FALSE(pacer.resting());
  EXPECT_EQ(RunFrames(pacer, now, 1, false), kRestingPeriod);
  EXPECT_TRUE(pacer.resting());
  EXPECT_EQ(RunFrames(pacer, now, 100, false), kRestingPeriod);
  EXPECT_EQ(RunFrames(pacer, now, 1, true), kFullPeriod);
  EXPECT_FALSE(pacer.resting());
}

TEST(FramePacerTest, AWakeEndsTheRestAndStartsTheRhythmFromNow) {
  FramePacer pacer(kTicksPerSecond);
  uint64_t now = 1000;
  RunFrames(pacer, now, 50, false);
  ASSERT_TRUE(pacer.resting());
  // Input came in halfway through the wait: the frame runs at once, the next a full period on.
  pacer.Wake();
  now -= kRestingPeriod / 2;
  EXPECT_EQ(pacer.NextFrameDue(now, false), now + kFullPeriod);
  EXPECT_FALSE(pacer.resting());
}

TEST(FramePacerTest, KeepsTheRhythmAfterAShortOverrunAndRestartsItAfterALongOne) {
  FramePacer pacer(kTicksPerSecond);
  uint64_t now = 1000;
  const uint64_t due = pacer.NextFrameDue(now, true);
  // Late by less than a period: the next stays on the beat instead of drifting.
  EXPECT_EQ(pacer.NextFrameDue(due + 3, true), due + kFullPeriod);
  // Late by more: no burst of frames to catch up.
  const uint64_t late = due + kFullPeriod + 50;
  EXPECT_EQ(pacer.NextFrameDue(late, true), late + kFullPeriod);
}

}  // namespace
}  // namespace m3
