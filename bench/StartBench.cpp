#include <benchmark/benchmark.h>

#include <string>

#include "art/ArtKit.h"
#include "art/SoundKit.h"
#include "backend/headless/HeadlessRuntime.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "scene/GameScene.h"

namespace m3 {
namespace {

// What the desktop game does before the map can take a click, without the window: the art kit
// painted for a 540 x 960 game area, every sound and the music synthesised, the game scene built
// on a new player's store and its first frame run.
void BM_StartToInteractiveMap(benchmark::State& state) {
  Resources assets(std::string(MATCH3_SOURCE_DIR) + "/assets");
  for (auto _ : state) {
    const ScratchFolder scratch;
    Store store(scratch.path() / "progress.db");
    SpriteLibrary sprites;
    PaintArtKit(sprites, 56);
    SoundKit sounds;
    HeadlessRuntime runtime(1, Services{.store = &store, .resources = &assets});
    GameScene::Register(runtime.world(), sprites, &sounds);
    runtime.world().LoadScene(GameScene::kName);
    runtime.RunFrame();
    benchmark::DoNotOptimize(LevelManager::THIS.get());
    LevelManager::THIS = nullptr;
  }
}
BENCHMARK(BM_StartToInteractiveMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
