#include <benchmark/benchmark.h>

#include "art/ArtKit.h"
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
