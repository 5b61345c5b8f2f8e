#pragma once

#include <initializer_list>
#include <vector>

namespace m3 {

// One key of a curve: its value at a time and the slopes on either side (value per second).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A value over time through Hermite segments between keys. Before the first key it holds the first
// value, past the last key the last value; an empty curve reads 0. Two keys at one time make a
// jump: the later-added one holds from that time on.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Flat tangents at both ends: the smooth ease from key to key.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
  // Tangents equal to the slope: a straight line between the two keys.
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);

  void AddKey(Keyframe key);
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // The time of the last key.
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;  // by time
};

}  // namespace m3
