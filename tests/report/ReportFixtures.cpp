/*
 * Makes simulation results from a list of win rates, so that report tests need no simulator run or
 * file.
 */
#include "report/ReportFixtures.h"

#include <algorithm>
#include <cmath>

namespace m3::test {

SimResults MadeSim(std::string bot, const std::vector<double>& rates, int first) {
  SimResults sim;
  sim.bot = std::move(bot);
  sim.seed = 1;
  sim.runsPerLevel = 100;
  for (size_t index = 0; index < rates.size(); ++index) {
    SimLevel level;
    level.level = first + static_cast<int>(index);
    level.limit = "moves";
    level.runs = 100;
    level.wins = std::lround(rates[index] * 100);
    level.winRate = rates[index];
    level.winRateLow = std::max(0.0, rates[index] - 0.08);
    level.winRateHigh = std::min(1.0, rates[index] + 0.08);
    // The shares add up to the 100 runs: 75 wins give {25, 0, 37, 38}, the odd win going to three
    // stars.
    level.stars = {100 - level.wins, 0, level.wins / 2, level.wins - level.wins / 2};
    if (level.wins > 0) {
      level.leftOnWin.mean = 4;
      level.leftOnWin.p10 = 1;
      level.leftOnWin.p50 = 4;
      level.leftOnWin.p90 = 8;
    }
    sim.levels.push_back(level);
  }
  return sim;
}

}  // namespace m3::test
