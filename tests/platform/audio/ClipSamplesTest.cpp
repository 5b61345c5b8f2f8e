#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/ClipSamples.h"

namespace m3 {
namespace {

TEST(ClipSamplesTest, RoundsToSixteenBitsAndClampsWhatIsPastFullScale) {
  struct Case {
    float sample;
    ClipSample stored;
  };
  const Case cases[] = {
      {0, 0},
      {1, 32767},
      {-1, -32767},
      {0.5f, 16384},    // 16383.5 rounds away from zero
      {-0.25f, -8192},  // 8191.75
      {1.5f, 32767},    // louder than full scale: clamped, not wrapped round
      {-7, -32767},
      {std::numeric_limits<float>::infinity(), 32767},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    const ClipSamples stored = ToClipSamples(std::vector<float>{c.sample});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], c.stored) << c.sample;
  }
}

// What a listener hears: every sample comes back within half a step of 16 bits.
TEST(ClipSamplesTest, GivesBackEverySampleWithinHalfAStep) {
  std::vector<float> sine(4410);
  for (size_t n = 0; n < sine.size(); ++n)
    sine[n] = 0.45f * std::sin(static_cast<float>(n) * 0.0627f);
  const ClipSamples stored = ToClipSamples(sine);
  ASSERT_EQ(stored.size(), sine.size());
  for (size_t n = 0; n < sine.size(); ++n)
    ASSERT_NEAR(SampleValue(stored[n]), sine[n], 0.5f / kClipSampleScale + 1e-7f) << n;
}

}  // namespace
}  // namespace m3
