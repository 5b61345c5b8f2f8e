/*
 * Keeps keys sorted by time and interpolates between the two around the time asked for. The
 * factories go through AddKey as well, so keys may be given in any order.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace m3 {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys)
    AddKey(key);
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return {{time0, value0, 0, 0}, {time1, value1, 0, 0}};
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  // Two keys at one time have no slope; 0 avoids the division by zero.
  const float slope = time1 == time0 ? 0 : (value1 - value0) / (time1 - time0);
  return {{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

void AnimationCurve::AddKey(Keyframe key) {
  const auto place =
      std::upper_bound(keys_.begin(), keys_.end(), key.time,
                       [](float time, const Keyframe& existing) { return time < existing.time; });
  keys_.insert(place, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time < keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; keys at equal times lie on one side, so the span is never empty.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time,
                       [](float at, const Keyframe& existing) { return at < existing.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  // Position within the span, from 0 up to but not including 1. Tangents are per second, so they
  // are multiplied by the span below. Linear(0, 0, 2, 10) has slope 5 and at time 1 gives 1.25 + 5
  // - 1.25 = 5.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace m3
