#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "backend/headless/ScriptedAdNetwork.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "platform/ads/Ad.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {
namespace {

// A frame of a level in play, headless, with `state.range(0)` ad callbacks queued before it, as a
// network's thread would leave them: answers to a shown ad, most of them repeats the game drops.
void BM_GameFrameWithQueuedAdCallbacks(benchmark::State& state) {
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  Resources levels(std::string(MATCH3_SOURCE_DIR) + "/assets");
  Scenario scenario(1, Services{.store = &store, .resources = &levels});
  std::string error;
  if (!scenario.Start(8, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  World& world = scenario.level().world();
  ScriptedAdNetwork network(world.mainThread());
  const std::shared_ptr<InterstitialAd> ad = network.CreateInterstitial("bench");
  int heard = 0;
  ad->callbacks.opening = [&heard] { ++heard; };
  ad->callbacks.closed = [&heard] { ++heard; };
  ad->Load({});
  const ScriptedAdNetwork::Made& made = network.made().front();
  ScriptedAdNetwork::FinishLoad(made, true);
  world.Frame(1.0 / 60.0);
  ad->Show();
  constexpr std::array kKinds{AdEventKind::Opening, AdEventKind::Impression, AdEventKind::Closed};
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i)
      ScriptedAdNetwork::Answer(made, kKinds[static_cast<size_t>(i) % kKinds.size()]);
    world.Frame(1.0 / 60.0);
  }
  state.counters["heard"] = heard;
}
BENCHMARK(BM_GameFrameWithQueuedAdCallbacks)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
