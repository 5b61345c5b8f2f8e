#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/GameRecord.h"

namespace m3 {

// The percentiles of a level's figures, nearest rank.
struct LeftOnWin {
  double mean = 0, p10 = 0, p50 = 0, p90 = 0;
};
struct ScorePercentiles {
  double p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0;
};

// What the games of one level came to.
struct LevelSummary {
  int level = 0;
  bool timed = false;
  int64_t runs = 0;
  int64_t wins = 0;
  double winRate = 0, winRateLow = 0, winRateHigh = 0;
  std::array<int64_t, 4> stars{};  // games by stars earned, a loss earning none
  LeftOnWin leftOnWin;             // all zeros when nothing was won
  ScorePercentiles score;
  double reshufflesMean = 0;
  int reshufflesMax = 0;
  double cascadeDepthMean = 0;  // over every accepted move
  int cascadeDepthMax = 0;
  double movesMean = 0;
  // CPU time, which differs from run to run
  double cpuMsPerGame = 0;
  double cpuMsPerMove = 0;
};

// One summary per level, in the order of the records, which come level by level.
std::vector<LevelSummary> Summarise(const std::vector<GameRecord>& records);

}  // namespace m3
