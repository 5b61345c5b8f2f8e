/*
 * Boils game records down to one LevelSummary a level. Summarise cuts the records wherever the
 * level changes and hands each stretch to SummariseLevel, which walks it once, gathering lists for
 * the percentiles and sums for the means. Records of one level must therefore be adjacent, or the
 * level would get several summaries.
 */
#include "sim/LevelSummary.h"

#include <algorithm>
#include <span>

#include "sim/SimStats.h"

namespace m3 {

namespace {

LevelSummary SummariseLevel(std::span<const GameRecord> games) {
  LevelSummary summary;
  // front() and the divisions by `runs` need at least one game; Summarise sees to that, as each
  // stretch holds its own first record.
  summary.level = games.front().level;
  summary.timed = games.front().timed;
  std::vector<double> left, scores, reshuffles, moves;
  double depthSum = 0;
  int64_t depthCount = 0;
  double cpuMs = 0;
  for (const GameRecord& game : games) {
    ++summary.runs;
    if (game.won) {
      ++summary.wins;
      left.push_back(game.left);
    }
    ++summary.stars[static_cast<size_t>(std::clamp(game.stars, 0, 3))];
    scores.push_back(static_cast<double>(game.score));
    reshuffles.push_back(game.reshuffles);
    summary.reshufflesMax = std::max(summary.reshufflesMax, game.reshuffles);
    moves.push_back(game.moves);
    for (int depth : game.cascadeDepths) {
      depthSum += depth;
      ++depthCount;
      summary.cascadeDepthMax = std::max(summary.cascadeDepthMax, depth);
    }
    cpuMs += static_cast<double>(game.cpuNanoseconds) / 1e6;
  }
  summary.winRate = static_cast<double>(summary.wins) / static_cast<double>(summary.runs);
  const WilsonInterval interval = Wilson(summary.wins, summary.runs);
  summary.winRateLow = interval.low;
  summary.winRateHigh = interval.high;
  summary.leftOnWin = {Mean(left), NearestRank(left, 10), NearestRank(left, 50),
                       NearestRank(left, 90)};
  summary.score = {NearestRank(scores, 10), NearestRank(scores, 25), NearestRank(scores, 50),
                   NearestRank(scores, 75), NearestRank(scores, 90)};
  summary.reshufflesMean = Mean(reshuffles);
  // Averaged over moves, not games: depths 1, 1, 1 in one game and 5 in another give 8 / 4 = 2.
  summary.cascadeDepthMean = depthCount ? depthSum / static_cast<double>(depthCount) : 0;
  summary.movesMean = Mean(moves);
  summary.cpuMsPerGame = cpuMs / static_cast<double>(summary.runs);
  // Mean times runs gives back the total: games of 10, 20 and 30 moves make 20 * 3 = 60, so 120 ms
  // of CPU are 2 ms a move.
  const double totalMoves = summary.movesMean * static_cast<double>(summary.runs);
  summary.cpuMsPerMove = totalMoves > 0 ? cpuMs / totalMoves : 0;
  return summary;
}

}  // namespace

std::vector<LevelSummary> Summarise(const std::vector<GameRecord>& records) {
  std::vector<LevelSummary> summaries;
  for (auto first = records.begin(); first != records.end();) {
    const auto last = std::find_if(
        first, records.end(), [&](const GameRecord& game) { return game.level != first->level; });
    summaries.push_back(SummariseLevel({first, last}));
    first = last;
  }
  return summaries;
}

}  // namespace m3
