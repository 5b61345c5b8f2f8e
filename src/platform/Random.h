#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Vector.h"

namespace m3 {

// splitmix64's step: a well-mixed 64-bit value from any input, neighbouring inputs included.
constexpr uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The next value of the splitmix64 sequence that `state` stands at.
constexpr uint64_t NextSplitMix64(uint64_t& state) {
  const uint64_t value = SplitMix64(state);
  state += 0x9E3779B97F4A7C15ull;
  return value;
}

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
