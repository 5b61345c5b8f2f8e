/*
 * Times colouring the pieces of a full board and scanning it for matches. Each benchmark builds
 * its own FullBoard before the timed loop, and the two scans also colour it there, so the
 * colouring stays out of their times.
 */
#include <benchmark/benchmark.h>

#include "FullBoard.h"
#include "board/Square.h"
#include "match/Item.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {
namespace {

void BM_GenColorWholeBoard(benchmark::State& state) {
  FullBoard board;
  for (auto _ : state) {
    for (Item* piece : board.pieces)
      piece->GenColor(-1, false);
  }
  state.counters["pieces"] = static_cast<double>(board.pieces.size());
}
BENCHMARK(BM_GenColorWholeBoard)->Unit(benchmark::kMicrosecond);

void BM_GetMatchesFullBoard(benchmark::State& state) {
  FullBoard board;
  for (Item* piece : board.pieces)
    piece->GenColor(-1, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.level->GetMatches(FindSeparating::NONE, 3).size());
  }
}
BENCHMARK(BM_GetMatchesFullBoard)->Unit(benchmark::kMicrosecond);

// Every row made of lines of three, as after a big cascade: the scan builds 27 groups too.
void BM_GetMatchesBoardOfLines(benchmark::State& state) {
  FullBoard board;
  for (Item* piece : board.pieces)
    piece->COLOR = (piece->square->col / 3 + piece->square->row) % 5;
  size_t groups = 0;
  for (auto _ : state) {
    groups = board.level->GetMatches(FindSeparating::NONE, 3).size();
    benchmark::DoNotOptimize(groups);
  }
  state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_GetMatchesBoardOfLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
