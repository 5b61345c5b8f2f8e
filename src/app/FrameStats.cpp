#include "app/FrameStats.h"

#include <algorithm>

namespace m3 {

FrameTimeSummary SummarizeFrameTimes(std::vector<double> times) {
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  const size_t count = times.size();
  const double median =
      count % 2 ? times[count / 2] : (times[count / 2 - 1] + times[count / 2]) / 2;
  const size_t rank = (95 * count + 99) / 100;  // in whole numbers: no rounding at the edges
  return {median, times[rank - 1]};
}

}  // namespace m3
