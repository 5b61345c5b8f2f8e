#include <benchmark/benchmark.h>

#include <memory>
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
// painted for a 540 x 960 game area and the game scene built on a new player's store, its first
// frame run, while every sound and the music are synthesised on their own thread (the world's end,
// and the synthesis stopped and waited for, are not measured).
void BM_StartToInteractiveMap(benchmark::State& state) {
  Resources assets(std::string(MATCH3_SOURCE_DIR) + "/assets");
  for (auto _ : state) {
    const ScratchFolder scratch;
    Store store(scratch.path() / "progress.db");
    auto sounds = std::make_unique<PendingSoundKit>();
    sounds->SynthesiseOnThread();
    SpriteLibrary sprites;
    PaintArtKit(sprites, 56);
    auto runtime =
        std::make_unique<HeadlessRuntime>(1, Services{.store = &store, .resources = &assets});
    GameScene::Register(runtime->world(), sprites, sounds.get());
    runtime->world().LoadScene(GameScene::kName);
    runtime->RunFrame();
    benchmark::DoNotOptimize(LevelManager::THIS.get());
    state.PauseTiming();
    LevelManager::THIS = nullptr;
    runtime.reset();
    sounds.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToInteractiveMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
