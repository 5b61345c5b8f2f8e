#include <gtest/gtest.h>

#include <numeric>

#include "app/FrameStats.h"

namespace m3 {
namespace {

std::vector<double> OneTo(int count) {
  std::vector<double> values(static_cast<size_t>(count));
  std::iota(values.begin(), values.end(), 1.0);
  return values;
}

TEST(FrameStatsTest, GivesTheMedianAndTheNearestRank95thPercentile) {
  struct Case {
    std::vector<double> times;
    double median;
    double percentile95;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{5}, 5, 5},
      {{3, 1, 2}, 2, 3},       // unsorted input
      {{4, 1, 3, 2}, 2.5, 4},  // an even count averages the middle two
      {OneTo(20), 10.5, 19},   // 95 % of 20 is exactly 19 frames
      {OneTo(100), 50.5, 95},  // and of 100 exactly 95, with no rounding up past it
      {OneTo(101), 51, 96},    // 95.95 frames round up to the 96th
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 40}, 1, 1},  // one spike
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.times.size() << " frames");
    const FrameTimeSummary summary = SummarizeFrameTimes(c.times);
    EXPECT_DOUBLE_EQ(summary.median, c.median);
    EXPECT_DOUBLE_EQ(summary.percentile95, c.percentile95);
  }
}

}  // namespace
}  // namespace m3
