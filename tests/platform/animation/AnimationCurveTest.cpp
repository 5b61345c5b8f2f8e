/*
 * Checks the values a keyed curve gives on, between and outside its keys. The tests build curves
 * from key lists, from the Linear and EaseInOut factories or one key at a time with AddKey, then
 * compare Evaluate with numbers worked out by hand. Tangents left out of a key count as zero, so
 * such segments ease in and out.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

namespace m3 {
namespace {

struct CurvePoint {
  float time;
  float value;
};

// Keys (0, 0, out 2) and (2, 4, in -1): the Hermite blend worked out by hand at s = 1/4 and 3/4.
TEST(AnimationCurveTest, HermiteSegmentMatchesHandComputedValues) {
  // Tangents are scaled by the segment's length of 2, giving 4 and -2. At time 0.5, s is 1/4 and
  // the blend is 0.15625 * 4 + 0.140625 * 4 + 0.046875 * 2 = 1.28125.
  const AnimationCurve curve{{0, 0, 0, 2}, {2, 4, -1, 0}};
  for (const CurvePoint point : {CurvePoint{0, 0}, CurvePoint{0.5f, 1.28125f},
                                 CurvePoint{1.5f, 3.84375f}, CurvePoint{2, 4}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(point.time), point.value) << "at " << point.time;
  }
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
  // A flight path: up from 1 to 3, then down to -1.
  const AnimationCurve curve{{0, 1}, {0.2f, 3}, {0.5f, -1}};
  // With flat tangents a segment passes its mean value halfway in time: 0.1 gives (1 + 3) / 2 = 2,
  // and 0.35 gives (3 - 1) / 2 = 1.
  for (const CurvePoint point :
       {CurvePoint{-5, 1}, CurvePoint{-0.01f, 1}, CurvePoint{0.1f, 2}, CurvePoint{0.35f, 1},
        CurvePoint{0.5f, -1}, CurvePoint{0.51f, -1}, CurvePoint{100, -1}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(point.time), point.value) << "at " << point.time;
  }
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_FLOAT_EQ((AnimationCurve{{1, 7}}.Evaluate(0)), 7);
  EXPECT_FLOAT_EQ((AnimationCurve{{1, 7}}.Evaluate(2)), 7);
}

TEST(AnimationCurveTest, FlatTangentsEaseInAndOutOfEveryKey) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 1.5625f);  // 10 (3 s^2 - 2 s^3)
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5);
  const AnimationCurve hill{{0, 0}, {1, 4}, {2, 0}};
  // This close to a flat key the value moves by about 3 * 4 * 0.001^2 = 0.000012, well under the
  // tolerance, while a straight slope of 4 would move it by 0.004.
  constexpr float kStep = 1e-3f;
  for (const float at : {0.0f, 1.0f, 2.0f}) {
    const float before = hill.Evaluate(at - kStep);
    const float after = hill.Evaluate(at + kStep);
    // Slopes on both sides of a key tend to zero, so the value barely moves around it.
    EXPECT_NEAR(before, hill.Evaluate(at), 1e-4f) << "at " << at;
    EXPECT_NEAR(after, hill.Evaluate(at), 1e-4f) << "at " << at;
  }
  float previous = hill.Evaluate(0);
  for (float at = 0.05f; at <= 1; at += 0.05f) {
    EXPECT_GT(hill.Evaluate(at), previous) << "at " << at;
    previous = hill.Evaluate(at);
  }
}

TEST(AnimationCurveTest, LinearKeysDrawAStraightLine) {
  const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
  for (const CurvePoint point : {CurvePoint{1.5f, 3}, CurvePoint{2, 4}, CurvePoint{2.75f, 5.5f}})
    EXPECT_FLOAT_EQ(line.Evaluate(point.time), point.value) << "at " << point.time;
  // The factory derives the tangent from the end points: (6 - 2) / (3 - 1) = 2.
  EXPECT_FLOAT_EQ(line.keys().front().outTangent, 2);
}

TEST(AnimationCurveTest, KeysSortByTimeAndTwoKeysAtOneTimeMakeAJump) {
  AnimationCurve curve;
  curve.AddKey({2, 5});
  curve.AddKey({0, 0});
  curve.AddKey({1, 1});
  // Keys at one time keep the order they were added in: the earlier value 1 ends the segment
  // before the jump, and the later value 5 holds from time 1 on.
  curve.AddKey({1, 5});
  ASSERT_EQ(curve.keys().size(), 4u);
  EXPECT_FLOAT_EQ(curve.keys().front().time, 0);
  EXPECT_FLOAT_EQ(curve.duration(), 2);
  EXPECT_NEAR(curve.Evaluate(0.999f), 1, 1e-3f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5);
}

}  // namespace
}  // namespace m3
