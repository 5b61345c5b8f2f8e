#include <benchmark/benchmark.h>

#include <vector>

#include "FullBoard.h"
#include "battle/AI.h"
#include "board/Square.h"
#include "match/Item.h"
#include "match/PossibleMoveSearch.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {
namespace {

// Six colours, colour (col + 2 row) mod 6: neighbours in a row differ by one, in a column by
// two, so no swap makes a line and the search tries every colour, cell and pattern.
void BM_FindMoveNoMove(benchmark::State& state) {
  FullBoard board;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col)
      board.level->GetSquare(col, row)->item->SetColor((col + 2 * row) % 6);
  PossibleMoveSearch search(*board.level);
  if (search.FindMove()) state.SkipWithError("the worst-case board has a move");
  for (auto _ : state)
    benchmark::DoNotOptimize(search.FindMove());
}
BENCHMARK(BM_FindMoveNoMove)->Unit(benchmark::kMicrosecond);

// A board coloured as new pieces colour themselves, five colours.
void BM_FindMoveTypical(benchmark::State& state) {
  FullBoard board;
  for (Item* piece : board.level->GetItems())
    piece->GenColor(-1, false);
  PossibleMoveSearch search(*board.level);
  for (auto _ : state)
    benchmark::DoNotOptimize(search.FindMove());
}
BENCHMARK(BM_FindMoveTypical)->Unit(benchmark::kMicrosecond);

// What the opponent's pass costs once the board has settled: its search and the list its hint
// routine takes, on a typical board (0) and on one without a move (1), which asks for a reshuffle.
void BM_OpponentSearchPerSettledBoard(benchmark::State& state) {
  FullBoard board;
  for (Item* piece : board.level->GetItems())
    piece->GenColor(-1, false);
  if (state.range(0) == 1)
    for (int row = 0; row < 9; ++row)
      for (int col = 0; col < 9; ++col)
        board.level->GetSquare(col, row)->item->SetColor((col + 2 * row) % 6);
  AI& opponent = board.level->gameObject().AddComponent<AI>(*board.level, *board.level);
  for (auto _ : state) {
    std::vector<Ref<Item>> hinted;
    if (opponent.FindMove()) hinted = opponent.nextMoveItems;
    benchmark::DoNotOptimize(hinted);
  }
}
BENCHMARK(BM_OpponentSearchPerSettledBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace m3
