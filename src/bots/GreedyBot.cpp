#include "bots/GreedyBot.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "board/Square.h"
#include "match/BoardSnapshot.h"
#include "match/Item.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "scenario/SwapCandidates.h"

namespace m3 {

namespace {

using Cell = std::pair<int, int>;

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

Cell Destination(const SwapOrder& order) {
  if (order.direction == "left") return {order.col - 1, order.row};
  if (order.direction == "right") return {order.col + 1, order.row};
  if (order.direction == "up") return {order.col, order.row - 1};
  return {order.col, order.row + 1};
}

// The cells of the run of (col, row)'s colour through it along (dc, dr), the pieces held by wire
// blocks too; empty when shorter than three.
std::vector<Cell> RunThrough(const BoardSnapshot& board, Cell at, int dc, int dr) {
  const int32_t colour = board.at(at.first, at.second).colour;
  std::vector<Cell> run{at};
  if (colour == kNoPiece || colour >= kBombColor) return {};
  // The border has no pieces, so a run ends there at the latest.
  for (int sign : {-1, 1})
    for (int c = at.first + sign * dc, r = at.second + sign * dr; board.at(c, r).colour == colour;
         c += sign * dc, r += sign * dr)
      run.emplace_back(c, r);
  if (run.size() < 3) run.clear();
  return run;
}

int CountColour(const BoardSnapshot& board, int32_t colour) {
  int count = 0;
  for (int row = 0; row < board.rows(); ++row)
    for (int col = 0; col < board.cols(); ++col)
      count += board.at(col, row).colour == colour;
  return count;
}

bool IngredientAbove(const LevelManager& level, Cell at) {
  for (int row = 0; row < at.second; ++row)
    if (const Square* cell = level.GetSquare(at.first, row);
        cell && cell->item && cell->item->currentType == ItemsTypes::INGREDIENT)
      return true;
  return false;
}

int BlockLayers(const Square& cell) {
  const int layers = static_cast<int>(cell.block.size());
  if (cell.type == SquareTypes::BLOCK) return layers;
  if (cell.type == SquareTypes::WIREBLOCK) return std::max(layers - 1, 0);
  return 0;
}

// The goal's and the obstacles' share of one piece in a line.
int PieceValue(const LevelManager& level, Cell at, int32_t colour) {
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
  if (level.target == Target::BLOCKS) value += kBlockLayer * BlockLayers(*cell);
  if (level.target == Target::INGREDIENT && IngredientAbove(level, at)) value += kBelowIngredient;
  for (const Square* next : cell->GetAllNeghbors())
    if (next->IsHaveDestroybleObstacle()) value += kObstacleNext;
  return value;
}

}  // namespace

int SwapValue(const LevelManager& level, const SwapOrder& order) {
  BoardSnapshot board;
  board.Take(level);
  const Cell from{order.col, order.row};
  const Cell to = Destination(order);
  if (to.first < 0 || to.second < 0 || to.first >= board.cols() || to.second >= board.rows())
    return 0;
  int32_t& here = board.at(from.first, from.second).colour;
  int32_t& there = board.at(to.first, to.second).colour;
  if (here == kBombColor && there == kBombColor) return kTwoBombs;
  if (here == kBombColor || there == kBombColor) {
    const int32_t partner = here == kBombColor ? there : here;
    return kBombSwap + kPerBombedPiece * CountColour(board, partner);
  }
  std::swap(here, there);
  std::set<Cell> pieces;
  int value = 0;
  for (const Cell& moved : {from, to}) {
    const std::vector<Cell> row = RunThrough(board, moved, 1, 0);
    const std::vector<Cell> column = RunThrough(board, moved, 0, 1);
    const size_t longest = std::max(row.size(), column.size());
    if (longest >= 5)
      value += kMakesBomb;
    else if (!row.empty() && !column.empty())
      value += kMakesPackage;
    else if (longest == 4)
      value += kMakesStripe;
    pieces.insert(row.begin(), row.end());
    pieces.insert(column.begin(), column.end());
  }
  int lowest = 0;
  for (const Cell& at : pieces) {
    value += PieceValue(level, at, board.at(at.first, at.second).colour);
    lowest = std::max(lowest, at.second);
  }
  return pieces.empty() ? 0 : value + lowest;
}

std::vector<SwapOrder> GreedyBot::Choose(Scenario& scenario) {
  const LevelManager& level = scenario.level();
  std::vector<std::pair<int, SwapOrder>> rated;
  for (SwapOrder& order : LineMakingSwaps(level))
    rated.emplace_back(SwapValue(level, order), std::move(order));
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SwapOrder> orders;
  for (auto& candidate : rated)
    orders.push_back(std::move(candidate.second));
  return orders;
}

}  // namespace m3
