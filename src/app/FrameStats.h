#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

struct FrameTimeSummary {
  size_t count = 0;
  double median = 0;
  double percentile95 = 0;  // nearest rank: 95 % of the frames took at most this long
};

// Zeros for no frames.
FrameTimeSummary SummarizeFrameTimes(std::vector<double> times);

// A line of the frame benchmark's report, e.g. "drawn: 12 frames, median 1.250 ms, 95th
// percentile 2.000 ms".
std::string DescribeFrameTimes(std::string_view what, std::vector<double> times);

}  // namespace m3
