/*
 * Three small statistics are checked against known values: the Wilson interval of a win rate, the
 * nearest-rank percentile and the mean. The first two run from tables, one test for each row.
 * Empty input has a defined answer in all three, so callers need no special case for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/SimStats.h"

namespace m3 {
namespace {

struct WilsonCase {
  int64_t wins;
  int64_t runs;
  double low;
  double high;
};

class WilsonTable : public ::testing::TestWithParam<WilsonCase> {};

// Worked values of the 95 % Wilson interval, the ends clamped to 0 and 1.
TEST_P(WilsonTable, GivesTheKnownInterval) {
  const WilsonCase& c = GetParam();
  const WilsonInterval interval = Wilson(c.wins, c.runs);
  // The table gives four decimals, so half a unit of the last one is allowed. For 0 wins of 10 the
  // upper end is 3.84 / (10 + 3.84) = 0.2775, with 3.84 the square of 1.96.
  EXPECT_NEAR(interval.low, c.low, 5e-5);
  EXPECT_NEAR(interval.high, c.high, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    KnownValues, WilsonTable,
    ::testing::Values(WilsonCase{990, 1000, 0.9817, 0.9946}, WilsonCase{400, 1000, 0.3701, 0.4307},
                      WilsonCase{81, 100, 0.7222, 0.8749}, WilsonCase{5, 10, 0.2366, 0.7634},
                      WilsonCase{0, 10, 0.0, 0.2775}, WilsonCase{10, 10, 0.7225, 1.0},
                      WilsonCase{1, 1, 0.2065, 1.0}, WilsonCase{0, 1, 0.0, 0.7935}));

TEST(Wilson, NoGamesSayNothingOfTheRate) {
  // With no runs there is no rate to divide out, so the answer is the widest interval, 0 to 1.
  const WilsonInterval interval = Wilson(0, 0);
  EXPECT_EQ(interval.low, 0);
  EXPECT_EQ(interval.high, 1);
}

struct RankCase {
  std::vector<double> values;
  int percent;
  double expected;
};

class NearestRankTable : public ::testing::TestWithParam<RankCase> {};

TEST_P(NearestRankTable, TakesTheValueAtTheRankRoundedUp) {
  // Exact equality holds because the result is one of the given values, never a blend of two
  // neighbours.
  EXPECT_EQ(NearestRank(GetParam().values, GetParam().percent), GetParam().expected);
}

// 1..10 shuffled: the p-th percentile of ten values is the ceil(p / 10)-th smallest.
const std::vector<double> kOneToTen{7, 3, 10, 1, 9, 2, 8, 4, 6, 5};

// Of ten values 11 % is rank ceil(1.1) = 2, while of five values 40 % is exactly rank 2 and 50 %
// is ceil(2.5) = 3. Rank 0, from 0 %, is raised to the smallest value, and an empty list gives 0.
INSTANTIATE_TEST_SUITE_P(KnownValues, NearestRankTable,
                         ::testing::Values(RankCase{kOneToTen, 10, 1}, RankCase{kOneToTen, 11, 2},
                                           RankCase{kOneToTen, 25, 3}, RankCase{kOneToTen, 50, 5},
                                           RankCase{kOneToTen, 90, 9}, RankCase{kOneToTen, 100, 10},
                                           RankCase{kOneToTen, 0, 1},
                                           RankCase{{15, 20, 35, 40, 50}, 30, 20},
                                           RankCase{{15, 20, 35, 40, 50}, 40, 20},
                                           RankCase{{15, 20, 35, 40, 50}, 50, 35},
                                           RankCase{{42}, 90, 42}, RankCase{{}, 50, 0}));

TEST(Mean, OfNoValuesIsZero) {
  EXPECT_EQ(Mean({}), 0);
  EXPECT_DOUBLE_EQ(Mean({1, 2, 6}), 3);
}

}  // namespace
}  // namespace m3
