#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace m3 {

// The CPU a level's games took, from timing.json: it varies from run to run, so sim.json
// leaves it out.
struct LevelTiming {
  double cpuMsPerGame = 0;
  double cpuMsPerMove = 0;
};

// One level's figures from sim.json.
struct SimLevel {
  int level = 0;
  std::string limit;  // "moves" or "seconds": what leftOnWin counts
  int64_t runs = 0;
  int64_t wins = 0;
  double winRate = 0;
  double winRateLow = 0;  // the 95 % interval
  double winRateHigh = 0;
  std::array<int64_t, 4> stars{};  // games that ended with 0, 1, 2, 3 stars
  struct {
    double mean = 0, p10 = 0, p50 = 0, p90 = 0;
  } leftOnWin;
  struct {
    double p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0;
  } score;
  double reshufflesMean = 0;
  int64_t reshufflesMax = 0;
  double cascadeDepthMean = 0;
  int64_t cascadeDepthMax = 0;
  double movesMean = 0;
  std::optional<LevelTiming> timing;
};

// One sim: a bot's games over a set of levels (a folder's sim.json, with its timing.json).
struct SimResults {
  std::filesystem::path folder;
  std::string bot;
  int64_t seed = 0;
  int64_t runsPerLevel = 0;
  bool boosts = false;
  std::vector<SimLevel> levels;  // in the order written
  std::optional<int64_t> threads;
  std::optional<double> wallSeconds;
};

}  // namespace m3
