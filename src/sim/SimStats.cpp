/*
 * Small statistics over games already played, each with a defined result for empty input, so
 * callers need no test of their own.
 */
#include "sim/SimStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace m3 {

// For 5 wins in 10 games the centre is 0.5 and the half width about 0.263, so 0.237 to 0.763.
WilsonInterval Wilson(int64_t wins, int64_t runs, double z) {
  if (runs <= 0) return {0, 1};
  const double n = static_cast<double>(runs);
  const double p = static_cast<double>(wins) / n;
  const double z2 = z * z;
  const double denominator = 1 + z2 / n;
  const double centre = (p + z2 / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / denominator;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The values are a copy because nth_element reorders them. Adding 99 rounds the rank up: 50 % of 5
// values is (250 + 99) / 100 = 3, the third smallest.
double NearestRank(std::vector<double> values, int percent) {
  if (values.empty()) return 0;
  // the rank in whole numbers, so that 10 % of 10 values is rank 1 and not a rounding away from it
  const size_t n = values.size();
  const size_t rank = std::max<size_t>(1, (static_cast<size_t>(percent) * n + 99) / 100);
  std::nth_element(values.begin(), values.begin() + (rank - 1), values.end());
  return values[rank - 1];
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace m3
