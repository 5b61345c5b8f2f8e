#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace m3 {

// Clips hold 16-bit samples: half of what float ones take, and to the ear the same sound (the
// rounding lies some 90 dB below a clip's peak).
using ClipSample = int16_t;
using ClipSamples = std::vector<ClipSample>;

inline constexpr float kClipSampleScale = 32767;

// Samples in [-1, 1] rounded to 16 bits; louder ones are clamped to full scale.
ClipSamples ToClipSamples(std::span<const float> samples);

inline float SampleValue(ClipSample sample) {
  return static_cast<float>(sample) / kClipSampleScale;
}

}  // namespace m3
