#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analytics/AnalyticsIntegration.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "platform/analytics/AnalyticsFile.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {
namespace {

AnalyticsEvent TypicalEvent(int i) {
  return {.name = "LevelComplete",
          .keys = {{"number", int64_t{i % 30 + 1}},
                   {"score", int64_t{3240}},
                   {"stars", int64_t{3}},
                   {"movesUsed", int64_t{18}},
                   {"boostsUsed", int64_t{1}}},
          .level = i % 30 + 1,
          .time = i / 60.0};
}

// What the main thread pays to send one event while the writer thread writes the earlier ones.
void BM_SendAnalyticsEventWhileTheWriterWrites(benchmark::State& state) {
  const ScratchFolder scratch;
  AnalyticsFile file({.folder = scratch.path(), .session = "bench"});
  int i = 0;
  for (auto _ : state)
    file.SendCustomEvent(TypicalEvent(i++));
  file.Flush();
}
BENCHMARK(BM_SendAnalyticsEventWhileTheWriterWrites);

// A frame of a level in play, headless, while `state.range(0)` events are sent each frame through
// the game's sender to the file: 17 a frame is about 1,000 a second.
void BM_GameFrameSendingAnalyticsEvents(benchmark::State& state) {
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  Resources levels(std::string(MATCH3_SOURCE_DIR) + "/assets");
  AnalyticsFile file({.folder = scratch.path(), .session = "bench"});
  Scenario scenario(1, Services{.store = &store, .resources = &levels, .analytics = &file});
  std::string error;
  if (!scenario.Start(8, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  World& world = scenario.level().world();
  AnalyticsIntegration* sender = AnalyticsIntegration::instance.get();
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i)
      sender->LevelStart(8);
    world.Frame(1.0 / 60.0);
  }
  file.Flush();
}
BENCHMARK(BM_GameFrameSendingAnalyticsEvents)->Arg(0)->Arg(17)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
