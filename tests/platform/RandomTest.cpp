#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr uint64_t kSeed = 0x5EED;

// Recorded once from this generator and these reductions. A change to either plays different
// games from the same seed, so it must show up here. The INT_MIN range makes the reduction reject.
TEST(RandomTest, FixedSeedGivesTheRecordedSequence) {
  Random random(kSeed);
  std::vector<int> small, wide, negative;
  for (int i = 0; i < 6; ++i)
    small.push_back(random.Range(0, 10));
  for (int i = 0; i < 3; ++i)
    wide.push_back(random.Range(INT_MIN, 1));
  for (int i = 0; i < 3; ++i)
    negative.push_back(random.Range(-50, 50));
  EXPECT_THAT(small, ElementsAre(9, 8, 8, 9, 6, 5));
  EXPECT_THAT(wide, ElementsAre(-1492294258, -1240858990, -985991915));
  EXPECT_THAT(negative, ElementsAre(-19, 10, -26));

  EXPECT_EQ(random.Range(0.f, 1.f), 0.560264289f);
  EXPECT_EQ(random.Range(0.f, 1.f), 0.512829065f);
  EXPECT_EQ(random.Range(0.f, 1.f), 0.299657971f);
  EXPECT_EQ(random.Range(-2.f, 0.5f), -0.0852952972f);
  EXPECT_EQ(random.Range(-2.f, 0.5f), -1.03298223f);

  EXPECT_EQ(random.InsideUnitCircle(), (Vector2{-0.0956141427f, -0.97460413f}));
  EXPECT_EQ(random.InsideUnitCircle(), (Vector2{-0.755959153f, -0.416760653f}));

  random.Seed(kSeed);
  EXPECT_EQ(random.Range(0, 10), 9);
}

struct IntRange {
  int min;
  int max;

  friend void PrintTo(const IntRange& range, std::ostream* out) {
    *out << "[" << range.min << ", " << range.max << ")";
  }
};

class RandomIntBoundsTest : public testing::TestWithParam<IntRange> {};

// Every draw lands in [min, max); on small ranges both ends are actually reached.
TEST_P(RandomIntBoundsTest, StaysInsideAndReachesBothEnds) {
  const auto [min, max] = GetParam();
  Random random(kSeed);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(min, max);
    ASSERT_GE(value, min);
    ASSERT_LT(value, max);
    seen.insert(value);
  }
  if (static_cast<int64_t>(max) - min <= 16) {
    EXPECT_EQ(*seen.begin(), min);
    EXPECT_EQ(*seen.rbegin(), max - 1);
    EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(max) - min);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntBoundsTest,
                         testing::Values(IntRange{0, 2}, IntRange{7, 8}, IntRange{-3, 2},
                                         IntRange{-10, -7}, IntRange{INT_MAX - 3, INT_MAX},
                                         IntRange{INT_MIN, INT_MIN + 5}, IntRange{INT_MIN, INT_MAX},
                                         IntRange{-1000, 1000}));

// No choice to make: min, with no draw and no scripted value taken.
TEST(RandomTest, EmptyRangeReturnsMinWithoutDrawing) {
  Random random(kSeed);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, -2), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(2.f, -1.f), 2.f);

  random.ScriptInts({3});
  random.ScriptFloats({0.25f});
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(0.f, 0.f), 0.f);
  EXPECT_EQ(random.Range(0, 5), 3);
  EXPECT_EQ(random.Range(0.f, 1.f), 0.25f);

  Random fresh(kSeed);
  EXPECT_EQ(random.Range(0, 1000000), fresh.Range(0, 1000000));
}

// These seeds were searched for: their first draw is the lowest and the highest unit value.
TEST(RandomTest, FloatRangeReachesBothBoundsExactly) {
  constexpr uint64_t kLowestFirstDraw = 15115159;
  constexpr uint64_t kHighestFirstDraw = 8280086;
  const std::array<std::array<float, 2>, 3> ranges = {
      {{0.1f, 0.7f}, {-2.f, 0.5f}, {-1e-30f, 1e30f}}};
  for (const auto& [min, max] : ranges) {
    Random lowest(kLowestFirstDraw);
    Random highest(kHighestFirstDraw);
    EXPECT_EQ(lowest.Range(min, max), min);
    EXPECT_EQ(highest.Range(min, max), max);
  }
}

TEST(RandomTest, FloatRangeStaysInside) {
  Random random(kSeed);
  for (int i = 0; i < 5000; ++i) {
    const float value = random.Range(-0.3f, 0.2f);
    ASSERT_GE(value, -0.3f);
    ASSERT_LE(value, 0.2f);
  }
}

// With this seed the statistic is fixed; the bound is the 0.1 % point of chi-square with 5
// degrees of freedom, far above what an unbiased reduction gives.
TEST(RandomTest, IntsAreRoughlyUniform) {
  Random random(kSeed);
  constexpr int kDraws = 60000;
  std::array<int, 6> counts{};
  for (int i = 0; i < kDraws; ++i)
    ++counts[random.Range(0, 6)];
  const double expected = kDraws / 6.0;
  double chiSquare = 0;
  for (int count : counts)
    chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 20.5);
}

// A quarter of the disc's area lies within radius 0.5; a uniform radius would put half there.
TEST(RandomTest, UnitCirclePointsFillTheDiscUniformly) {
  Random random(kSeed);
  constexpr int kPoints = 20000;
  int inner = 0;
  std::array<int, 4> quadrants{};
  for (int i = 0; i < kPoints; ++i) {
    const Vector2 point = random.InsideUnitCircle();
    ASSERT_LE(point.Magnitude(), 1.f);
    if (point.Magnitude() < 0.5f) ++inner;
    ++quadrants[(point.x < 0 ? 1 : 0) + (point.y < 0 ? 2 : 0)];
  }
  EXPECT_NEAR(static_cast<double>(inner) / kPoints, 0.25, 0.02);
  for (int count : quadrants)
    EXPECT_NEAR(static_cast<double>(count) / kPoints, 0.25, 0.02);
}

// Each kind has its own queue; a script takes no draws, so the generator resumes where it was.
TEST(RandomTest, ScriptedValuesComeFirstInOrderThenTheGeneratorResumes) {
  Random scripted(kSeed);
  Random plain(kSeed);
  scripted.ScriptInts({4, -1});
  scripted.ScriptInts({2});
  scripted.ScriptFloats({0.75f, 0.f});
  scripted.ScriptPoints({{1.f, 0.f}, {0.f, 0.f}});

  EXPECT_EQ(scripted.Range(0.f, 1.f), 0.75f);
  EXPECT_EQ(scripted.Range(0, 5), 4);
  EXPECT_EQ(scripted.Range(-1, 1), -1);
  EXPECT_EQ(scripted.InsideUnitCircle(), (Vector2{1.f, 0.f}));
  EXPECT_EQ(scripted.Range(0, 3), 2);
  EXPECT_EQ(scripted.Range(0.f, 1.f), 0.f);
  EXPECT_EQ(scripted.InsideUnitCircle(), (Vector2{0.f, 0.f}));

  EXPECT_EQ(scripted.Range(0, 1000000), plain.Range(0, 1000000));
  EXPECT_EQ(scripted.Range(0.f, 1.f), plain.Range(0.f, 1.f));
  EXPECT_EQ(scripted.InsideUnitCircle(), plain.InsideUnitCircle());
}

TEST(RandomTest, ScriptedValueTheCallCannotProduceThrows) {
  Random random(kSeed);
  random.ScriptInts({5, -1});
  EXPECT_THAT([&] { random.Range(0, 5); },
              ThrowsMessage<std::logic_error>(StrEq("Scripted int 5 is outside [0, 5)")));
  EXPECT_THAT([&] { random.Range(0, 5); },
              ThrowsMessage<std::logic_error>(StrEq("Scripted int -1 is outside [0, 5)")));

  random.ScriptFloats({1.5f});
  EXPECT_THAT([&] { random.Range(0.f, 1.f); },
              ThrowsMessage<std::logic_error>(StrEq("Scripted float 1.5 is outside [0, 1]")));

  random.ScriptPoints({{1.f, 1.f}});
  EXPECT_THAT(
      [&] { random.InsideUnitCircle(); },
      ThrowsMessage<std::logic_error>(StrEq("Scripted point (1, 1) is outside the unit circle")));
}

}  // namespace
}  // namespace m3
