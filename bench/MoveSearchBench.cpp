#include <benchmark/benchmark.h>

#include <vector>

#include "art/ArtKit.h"
#include "board/LevelFile.h"
#include "board/Square.h"
#include "match/Item.h"
#include "match/PossibleMoveSearch.h"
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

// A built 9 x 9 board with a piece in every cell.
struct SearchBoard {
  SearchBoard() : world(1) {
    PaintArtKit(sprites, 32);
    level = &CreateLevelController(world, sprites);
    ApplyLevelFile(ParseLevelFile(kLevel), *level);
    level->GenerateLevel();
    level->GenerateNewItems(false);
  }

  SpriteLibrary sprites;
  World world;
  LevelManager* level = nullptr;
};

// Six colours, colour (col + 2 row) mod 6: neighbours in a row differ by one, in a column by
// two, so no swap makes a line and the search tries every colour, cell and pattern.
void BM_FindMoveNoMove(benchmark::State& state) {
  SearchBoard board;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col)
      board.level->GetSquare(col, row)->item->SetColor((col + 2 * row) % 6);
  PossibleMoveSearch search;
  if (search.FindMove()) state.SkipWithError("the worst-case board has a move");
  for (auto _ : state)
    benchmark::DoNotOptimize(search.FindMove());
}
BENCHMARK(BM_FindMoveNoMove)->Unit(benchmark::kMicrosecond);

// A board coloured as new pieces colour themselves, five colours.
void BM_FindMoveTypical(benchmark::State& state) {
  SearchBoard board;
  for (Item* piece : board.level->GetItems())
    piece->GenColor(-1, false);
  PossibleMoveSearch search;
  for (auto _ : state)
    benchmark::DoNotOptimize(search.FindMove());
}
BENCHMARK(BM_FindMoveTypical)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
