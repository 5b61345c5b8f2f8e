/*
 * Rates swaps by the lines they make at once and returns them best first. Choose passes SwapValue
 * to RankSwaps; SwapValue gets the lines from ReadSwap and adds PieceValue for the cells in them.
 * Colour bomb swaps are rated by fixed formulas that return early, so the level's goal has no part
 * in them.
 */
#include "bots/GreedyBot.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "board/Square.h"
#include "bots/SwapLines.h"
#include "match/Item.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

constexpr int kPerPiece = 3;
constexpr int kSetOff = 12;
constexpr int kMakesBomb = 40;
constexpr int kMakesPackage = 25;
constexpr int kMakesStripe = 15;
constexpr int kGoalPiece = 6;
constexpr int kBlockLayer = 6;
constexpr int kBelowIngredient = 8;
constexpr int kObstacleNext = 4;
constexpr int kBombSwap = 40;
constexpr int kPerBombedPiece = 3;
constexpr int kTwoBombs = 150;

// The goal's and the obstacles' share of one piece in a line.
int PieceValue(const LevelManager& level, BoardCell at, int32_t colour) {
  const Square* cell = level.GetSquare(at.first, at.second);
  if (!cell) return 0;
  int value = kPerPiece;
  if (cell->item && (cell->item->currentType == ItemsTypes::HORIZONTAL_STRIPPED ||
                     cell->item->currentType == ItemsTypes::VERTICAL_STRIPPED ||
                     cell->item->currentType == ItemsTypes::PACKAGE))
    value += kSetOff;
  if (level.target == Target::COLLECT)
    for (size_t i = 0; i < level.collectItems.size(); ++i)
      if (level.ingrCountTarget[i] > 0 && static_cast<int32_t>(level.collectItems[i]) == colour + 1)
        value += kGoalPiece;
  // Layers multiply the weight: a piece over two layers earns 3 + 12 = 15 before its neighbours
  // are looked at.
  if (level.target == Target::BLOCKS) value += kBlockLayer * BlockLayers(*cell);
  if (level.target == Target::INGREDIENT && IngredientAbove(level, at)) value += kBelowIngredient;
  for (const Square* next : cell->GetAllNeghbors())
    if (next->IsHaveDestroybleObstacle()) value += kObstacleNext;
  return value;
}

}  // namespace

int SwapValue(const LevelManager& level, const SwapOrder& order) {
  const std::optional<SwapLines> lines = ReadSwap(level, order);
  if (!lines) return 0;
  // Two bombs outrank one bomb as long as its colour has at most 36 pieces, 40 + 3 * 36 = 148.
  if (lines->bombs == 2) return kTwoBombs;
  if (lines->bombs == 1)
    return kBombSwap + kPerBombedPiece * CountColour(lines->board, lines->bombPartner);
  // Without a line the swap is worth 0, whatever lies around the two cells.
  if (lines->pieces.empty()) return 0;
  int value = kMakesBomb * lines->bombsMade + kMakesPackage * lines->packagesMade +
              kMakesStripe * lines->stripesMade + lines->lowest;
  for (const BoardCell& at : lines->pieces)
    value += PieceValue(level, at, lines->board.at(at.first, at.second).colour);
  return value;
}

std::vector<SwapOrder> GreedyBot::Choose(Scenario& scenario) {
  const LevelManager& level = scenario.level();
  return RankSwaps(level, [&](const SwapOrder& order) { return SwapValue(level, order); });
}

}  // namespace m3
