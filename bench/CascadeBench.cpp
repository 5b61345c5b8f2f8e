#include <benchmark/benchmark.h>

#include <string>

#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {
namespace {

// A whole move of a shipped level, headless: the drag, the swap, every cascade step and the
// refill until the board has settled. CPU time per move; the simulated clock runs as fast as
// the CPU allows.
void BM_MoveFromSwapToSettledBoard(benchmark::State& state) {
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  Resources levels(std::string(MATCH3_SOURCE_DIR) + "/assets");
  Scenario scenario(1, Services{.store = &store, .resources = &levels});
  std::string error;
  if (!scenario.Start(static_cast<int>(state.range(0)), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  scenario.MakeEndless();  // the level's end is not what this measures
  double simulated = 0;
  for (auto _ : state) {
    const double before = scenario.level().world().time().time;
    if (!scenario.SearchedMove(false, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    simulated += scenario.level().world().time().time - before;
  }
  state.counters["simulated_s_per_move"] =
      benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveFromSwapToSettledBoard)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
