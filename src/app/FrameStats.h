#pragma once

#include <vector>

namespace m3 {

struct FrameTimeSummary {
  double median = 0;
  double percentile95 = 0;  // nearest rank: 95 % of the frames took at most this long
};

// Zeros for no frames.
FrameTimeSummary SummarizeFrameTimes(std::vector<double> times);

}  // namespace m3
