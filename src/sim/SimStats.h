#pragma once

#include <cstdint>
#include <vector>

namespace m3 {

// A win rate's 95 % Wilson score interval.
struct WilsonInterval {
  double low = 0;
  double high = 0;
};

inline constexpr double kWilsonZ = 1.96;

// The interval of `wins` out of `runs` games; 0 to 1 when no game was played.
WilsonInterval Wilson(int64_t wins, int64_t runs, double z = kWilsonZ);

// The nearest-rank percentile: the smallest value with at least `percent` % of the values at or
// below it, the least value for 0; 0 for no values.
double NearestRank(std::vector<double> values, int percent);

// The mean, 0 for no values.
double Mean(const std::vector<double>& values);

}  // namespace m3
