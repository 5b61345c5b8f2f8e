#include "platform/audio/ClipSamples.h"

#include <algorithm>
#include <cmath>

namespace m3 {

ClipSamples ToClipSamples(std::span<const float> samples) {
  ClipSamples out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float sample) {
    // NaN turns into silence rather than into whatever the cast makes of it.
    const float clamped = sample == sample ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<ClipSample>(std::lround(clamped * kClipSampleScale));
  });
  return out;
}

}  // namespace m3
