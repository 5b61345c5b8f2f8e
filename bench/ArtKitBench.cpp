#include <benchmark/benchmark.h>

#include "art/ArtKit.h"
#include "art/SoundKit.h"
#include "platform/render/Sprite.h"

namespace m3 {
namespace {

// The whole art kit, painted as at every start-up.
void BM_PaintArtKit(benchmark::State& state) {
  for (auto _ : state) {
    SpriteLibrary library;
    PaintArtKit(library);
    benchmark::DoNotOptimize(library.size());
  }
}
BENCHMARK(BM_PaintArtKit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// Every sound effect and the three music loops, synthesised as when the game scene is built.
void BM_SynthesiseSoundKit(benchmark::State& state) {
  for (auto _ : state) {
    SoundKit kit;
    for (MusicPiece piece : {MusicPiece::Map, MusicPiece::Level, MusicPiece::Boss})
      benchmark::DoNotOptimize(SoundKit::Music(piece).get());
  }
}
BENCHMARK(BM_SynthesiseSoundKit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
