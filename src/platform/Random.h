#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Vector.h"

namespace m3 {

// The game's one random source. Generator and range reductions are our own, so a seed plays the
// same sequence with every standard library and on every platform.
class Random {
 public:
  explicit Random(uint64_t seed);
  // One source for the whole game: a copy would silently fork the sequence.
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // Restarts the generator; scripted values stay queued.
  void Seed(uint64_t seed);

  // An empty range (max <= min) returns min and neither draws nor takes a scripted value.
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);  // both bounds reachable
  Vector2 InsideUnitCircle();                           // uniform over the disc, length <= 1

  // Queued values answer the matching calls, in order, before the generator is used again. A value
  // the call could not have produced throws std::logic_error: the script is wrong, not the game.
  void ScriptInts(std::vector<int> values);
  void ScriptFloats(std::vector<float> values);
  void ScriptPoints(std::vector<Vector2> values);

 private:
  uint64_t Next();                     // xoshiro256**
  uint32_t NextBelow(uint32_t bound);  // unbiased, bound > 0
  double NextUnit();                   // [0, 1], both ends reachable

  std::array<uint64_t, 4> state_;
  std::deque<int> scriptedInts_;
  std::deque<float> scriptedFloats_;
  std::deque<Vector2> scriptedPoints_;
};

}  // namespace m3
