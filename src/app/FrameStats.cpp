/*
 * Boils a run's frame times down to count, median and 95th percentile, sorting its own copy of
 * them.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>

namespace m3 {

FrameTimeSummary SummarizeFrameTimes(std::vector<double> times) {
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  const size_t count = times.size();
  const double median =
      count % 2 ? times[count / 2] : (times[count / 2 - 1] + times[count / 2]) / 2;
  // Rounds 95 % of count up to a 1-based rank: 20 frames give 1999 / 100 = 19, so times[18]; one
  // frame gives rank 1.
  const size_t rank = (95 * count + 99) / 100;  // in whole numbers: no rounding at the edges
  return {count, median, times[rank - 1]};
}

std::string DescribeFrameTimes(std::string_view what, std::vector<double> times) {
  const FrameTimeSummary summary = SummarizeFrameTimes(std::move(times));
  return fmt::format("{}: {} frames, median {:.3f} ms, 95th percentile {:.3f} ms", what,
                     summary.count, summary.median, summary.percentile95);
}

}  // namespace m3
