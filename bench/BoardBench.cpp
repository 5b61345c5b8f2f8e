/*
 * Times turning a level into a board: its squares, then their outline, from a level file parsed
 * and applied once before the loop. The controller and the world live through the whole run, while
 * each pass builds under a new root, so the state the last pass left on the controller has to be
 * reset first.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "art/ArtKit.h"
#include "backend/headless/HeadlessRuntime.h"
#include "board/LevelFile.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/LevelController.h"

namespace {

// A 9 × 9 level with every kind of cell: holes, blocks, double blocks, and each obstacle.
constexpr const char* kLevel =
    "SIZE 9/9\n"
    "00 10 10 20 20 20 10 10 00\n"
    "10 13 10 50 50 50 10 13 10\n"
    "10 10 14 10 10 10 14 10 10\n"
    "20 50 10 16 00 16 10 50 20\n"
    "20 50 10 00 00 00 10 50 20\n"
    "20 50 10 16 00 16 10 50 20\n"
    "10 10 14 10 10 10 14 10 10\n"
    "10 17 10 23 24 23 10 17 10\n"
    "00 10 10 10 10 10 10 10 00\n";

// Painted on the first call, which comes before the timed loop, and shared by later runs of the
// benchmark.
const m3::SpriteLibrary& Art() {
  static const m3::SpriteLibrary library = [] {
    m3::SpriteLibrary painted;
    m3::PaintArtKit(painted, 32);
    return painted;
  }();
  return library;
}

// GenerateLevel and GenerateOutline of a fresh board, its destruction outside the timing.
void BuildBoard(benchmark::State& state) {
  const m3::LevelFile file = m3::ParseLevelFile(kLevel);
  m3::HeadlessRuntime runtime(1);
  m3::World& world = runtime.world();
  m3::LevelManager& board = m3::CreateLevelController(world, Art());
  m3::ApplyLevelFile(file, board);
  world.Destroy(board.GameField.get());
  for (auto _ : state) {
    m3::GameObject& root = m3::CreateBoardRoot(world);
    board.GameField = &root;
    board.counterX = 0;
    board.GenerateLevel();
    board.GenerateOutline();
    benchmark::DoNotOptimize(board.squaresArray.data());
    state.PauseTiming();
    world.Destroy(&root);
    // A frame is run so that the destroyed root is cleared away here, with the timer paused, and
    // not inside the next pass.
    runtime.RunFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BuildBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
