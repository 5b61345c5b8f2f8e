#include "platform/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace m3 {

namespace {

uint64_t RotateLeft(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

template <typename T>
T TakeFront(std::deque<T>& queue) {
  T value = queue.front();
  queue.pop_front();
  return value;
}

constexpr double kUnitSteps = (1 << 24) - 1;
// A hair inside the rim, so the length a caller computes in float never rounds above 1.
constexpr double kInsideSquared = 1 - 0x1p-21;

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zero words in a row, the one state xoshiro cannot leave.
  for (auto& word : state_) {
    word = NextSplitMix64(seed);
  }
}

uint64_t Random::Next() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

uint32_t Random::NextBelow(uint32_t bound) {
  // Lemire's multiply-shift; the rejection removes the bias of the low products.
  uint64_t product = (Next() >> 32) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = (Next() >> 32) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

double Random::NextUnit() {
  return static_cast<double>(Next() >> 40) / kUnitSteps;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  if (!scriptedInts_.empty()) {
    const int value = TakeFront(scriptedInts_);
    if (value < minInclusive || value >= maxExclusive) {
      throw std::logic_error(
          fmt::format("Scripted int {} is outside [{}, {})", value, minInclusive, maxExclusive));
    }
    return value;
  }
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextBelow(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  if (!scriptedFloats_.empty()) {
    const float value = TakeFront(scriptedFloats_);
    if (!(value >= minInclusive && value <= maxInclusive)) {
      throw std::logic_error(
          fmt::format("Scripted float {} is outside [{}, {}]", value, minInclusive, maxInclusive));
    }
    return value;
  }
  // This blend gives each bound exactly at t = 0 and t = 1; the clamp keeps rounding inside.
  const double t = NextUnit();
  const double value = minInclusive * (1 - t) + static_cast<double>(maxInclusive) * t;
  return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

Vector2 Random::InsideUnitCircle() {
  if (!scriptedPoints_.empty()) {
    const Vector2 point = TakeFront(scriptedPoints_);
    if (!(point.Magnitude() <= 1)) {
      throw std::logic_error(
          fmt::format("Scripted point ({}, {}) is outside the unit circle", point.x, point.y));
    }
    return point;
  }
  // Rejection keeps the disc uniform. Float squares are exact in double, so the test is the
  // same with or without fused multiply-add.
  for (;;) {
    const auto x = static_cast<float>(NextUnit() * 2 - 1);
    const auto y = static_cast<float>(NextUnit() * 2 - 1);
    if (static_cast<double>(x) * x + static_cast<double>(y) * y <= kInsideSquared) return {x, y};
  }
}

void Random::ScriptInts(std::vector<int> values) {
  scriptedInts_.insert(scriptedInts_.end(), values.begin(), values.end());
}

void Random::ScriptFloats(std::vector<float> values) {
  scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}

void Random::ScriptPoints(std::vector<Vector2> values) {
  scriptedPoints_.insert(scriptedPoints_.end(), values.begin(), values.end());
}

}  // namespace m3
