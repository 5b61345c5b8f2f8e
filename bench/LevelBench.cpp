#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {
namespace {

// Level 8 is a score level of 25 moves: it always takes all of them.
constexpr int kLevel = 8;
// Seeds whose play wins, so each level runs the whole way: its moves, the bonus and the win.
constexpr uint64_t kSeeds[] = {10, 23, 25, 28};
// Far more than 25 moves: a level still going after these never ends.
constexpr int kMostMoves = 200;

// A whole shipped level, headless, from its preparation to its result: the moves the move search
// finds, each cascade, the end-of-level bonus and the win. CPU time per level; building the scene
// and painting its sprites are left out. The simulated clock runs as fast as the CPU allows.
void BM_WholeLevelBySearchedMoves(benchmark::State& state) {
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  Resources levels(std::string(MATCH3_SOURCE_DIR) + "/assets");
  size_t round = 0;
  double moves = 0;
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scenario = std::make_unique<Scenario>(kSeeds[round++ % std::size(kSeeds)],
                                               Services{.store = &store, .resources = &levels});
    state.ResumeTiming();
    std::string error;
    bool played = scenario->Start(kLevel, error);
    for (int move = 0; played && !scenario->Ended(); ++move)
      played = move < kMostMoves && (scenario->SearchedMove(false, error) || error.empty());
    if (!played || !scenario->RunToResult(error)) {
      state.SkipWithError(error.empty() ? "the level did not end" : error.c_str());
      return;
    }
    moves += scenario->level().moveID;
    simulated += scenario->level().world().time().time;
    state.PauseTiming();
    scenario.reset();
    state.ResumeTiming();
  }
  state.counters["moves_per_level"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
  state.counters["simulated_s_per_level"] =
      benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevelBySearchedMoves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
