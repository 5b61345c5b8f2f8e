#include <benchmark/benchmark.h>

#include "art/ArtKit.h"
#include "board/LevelFile.h"
#include "board/Square.h"
#include "match/Item.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {
namespace {

constexpr const char* kLevel =
    "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 5\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n";

// A built 9 x 9 board with a piece in every cell, the pieces' colours not chosen yet.
struct FullBoard {
  FullBoard() : world(1) {
    PaintArtKit(sprites, 32);
    level = &CreateLevelController(world, sprites);
    ApplyLevelFile(ParseLevelFile(kLevel), *level);
    level->GenerateLevel();
    level->GenerateNewItems(false);
    for (Item* piece : level->GetItems())
      pieces.push_back(piece);
  }

  SpriteLibrary sprites;
  World world;
  LevelManager* level = nullptr;
  std::vector<Item*> pieces;
};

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
