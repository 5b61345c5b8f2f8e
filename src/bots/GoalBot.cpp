/*
 * Rates swaps by what they would do for the level's goal and returns them best first. Choose hands
 * GoalSwapValue to RankSwaps; it reads a swap's lines with ReadSwap, widens them in Destroyed to
 * the set of cells cleared, and adds up weights over that set. IngredientValue and CollectValue
 * make their own passes over the same set. Pieces are read from the board with the swap already
 * made, while cells, goal counts and the boss's health come from the level as it stands, which
 * stays unchanged.
 */
#include "bots/GoalBot.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

#include "board/Square.h"
#include "bots/SwapLines.h"
#include "match/Item.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

constexpr int kPerPiece = 3;
constexpr int kScorePiece = 3;
constexpr int kBlockLayer = 12;
constexpr int kIngredientRow = 10;
constexpr int kIngredientHome = 60;
constexpr int kCollectPiece = 8;
constexpr int kBossHit = 4;
constexpr int kBossBeaten = 80;
constexpr int kObstacleNext = 4;
constexpr int kMakesBomb = 40;
constexpr int kMakesPackage = 25;
constexpr int kMakesStripe = 15;

bool Inside(const BoardSnapshot& board, BoardCell at) {
  return at.first >= 0 && at.second >= 0 && at.first < board.cols() && at.second < board.rows();
}

ItemsTypes Kind(const BoardSnapshot& board, BoardCell at) {
  const Item* piece = board.at(at.first, at.second).piece;
  return piece ? piece->currentType : ItemsTypes::NONE;
}

// The cells whose pieces the swap destroys, its lines spreading through the special pieces they
// set off; ingredients are never destroyed.
std::set<BoardCell> Destroyed(const SwapLines& lines) {
  const BoardSnapshot& board = lines.board;
  std::set<BoardCell> cells;
  const auto plain = [&](BoardCell at) {
    const int32_t colour = board.at(at.first, at.second).colour;
    return colour != kNoPiece && colour < kIngredientColorBase;
  };
  // A colour bomb's take is complete in itself: the return below comes before the spread, so
  // striped pieces and packages among the pieces taken set off nothing in this estimate.
  if (lines.bombs > 0) {
    for (int row = 0; row < board.rows(); ++row)
      for (int col = 0; col < board.cols(); ++col)
        if (const int32_t colour = board.at(col, row).colour;
            plain({col, row}) &&
            (lines.bombs == 2 || colour == lines.bombPartner || colour == kBombColor))
          cells.emplace(col, row);
    return cells;
  }
  std::deque<BoardCell> waiting(lines.pieces.begin(), lines.pieces.end());
  while (!waiting.empty()) {
    const BoardCell at = waiting.front();
    waiting.pop_front();
    // Inside has to be tested first, since plain reads the board at that place. A cell already in
    // the set is dropped here, which ends the spread when two striped pieces hit each other.
    if (!Inside(board, at) || !plain(at) || !cells.insert(at).second) continue;
    switch (Kind(board, at)) {
      case ItemsTypes::HORIZONTAL_STRIPPED:
        for (int col = 0; col < board.cols(); ++col)
          waiting.emplace_back(col, at.second);
        break;
      case ItemsTypes::VERTICAL_STRIPPED:
        for (int row = 0; row < board.rows(); ++row)
          waiting.emplace_back(at.first, row);
        break;
      case ItemsTypes::PACKAGE:
        // The centre comes round again and is dropped as already taken; places beyond the edge are
        // dropped by the Inside test.
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            waiting.emplace_back(at.first + dc, at.second + dr);
        break;
      default:
        break;
    }
  }
  return cells;
}

// The lowest row of the column that holds a piece.
int BottomRow(const LevelManager& level, int col, int rows) {
  // Missing cells and those for which IsNone holds are passed over: in a column of 9 rows whose
  // last two are such cells the bottom is row 6. A column with nothing else gives -1.
  for (int row = rows - 1; row >= 0; --row)
    if (const Square* cell = level.GetSquare(col, row); cell && !cell->IsNone()) return row;
  return -1;
}

bool NeededIngredient(const LevelManager& level, int32_t colour) {
  // The kinds and their counts run in parallel, so one index serves both; a kind whose count has
  // come down to 0 is no longer needed.
  for (size_t i = 0; i < level.ingrTarget.size(); ++i)
    if (level.ingrCountTarget[i] > 0 &&
        colour == kIngredientColorBase + static_cast<int32_t>(level.ingrTarget[i]))
      return true;
  return false;
}

// The rows each needed ingredient falls, and 60 for one that reaches the bottom.
int IngredientValue(const LevelManager& level, const SwapOrder& order, const SwapLines& lines,
                    const std::set<BoardCell>& destroyed) {
  const BoardSnapshot& board = lines.board;
  const BoardCell from{order.col, order.row};
  const BoardCell to = Destination(order);
  int value = 0;
  for (int col = 0; col < board.cols(); ++col) {
    const int bottom = BottomRow(level, col, board.rows());
    for (int row = 0; row < board.rows(); ++row) {
      if (!NeededIngredient(level, board.at(col, row).colour)) continue;
      // On the swapped board it already stands where the swap moved it.
      const BoardCell here{col, row};
      int moved = 0;
      if (here == to) moved = to.second - from.second;
      if (here == from) moved = from.second - to.second;
      const int fall =
          static_cast<int>(std::count_if(destroyed.begin(), destroyed.end(), [&](BoardCell at) {
            return at.first == col && at.second > row;
          }));
      // An ingredient swapped from row 4 down to row 5 with two destroyed pieces below it has
      // moved 1 and falls 2, worth 30; with the bottom at row 7 it arrives, 5 + 2 >= 7, and is
      // worth 90. A swap that lifts it counts against it.
      value += kIngredientRow * (moved + fall);
      if (moved + fall > 0 && row + fall >= bottom) value += kIngredientHome;
    }
  }
  return value;
}

// Each colour still needed, as many of its pieces as are still needed.
int CollectValue(const LevelManager& level, const SwapLines& lines,
                 const std::set<BoardCell>& destroyed) {
  int stillNeeded = 0;
  // Counts below zero are taken as 0, so that a colour collected beyond its need does not shrink
  // the total the shares are taken from.
  for (size_t i = 0; i < level.collectItems.size(); ++i)
    stillNeeded += std::max(level.ingrCountTarget[i], 0);
  if (stillNeeded == 0) return 0;
  int value = 0;
  for (size_t i = 0; i < level.collectItems.size(); ++i) {
    const int needed = level.ingrCountTarget[i];
    if (needed <= 0) continue;
    const int32_t colour = static_cast<int32_t>(level.collectItems[i]) - 1;
    const int pieces =
        static_cast<int>(std::count_if(destroyed.begin(), destroyed.end(), [&](BoardCell at) {
          return lines.board.at(at.first, at.second).colour == colour;
        }));
    // The product comes before the integer division, or the share would be 0 for all but a sole
    // colour. With 10 needed of 40 in all, a piece is worth 8 + 8 * 10 / 40 = 10, so five pieces
    // give 50.
    value += std::min(pieces, needed) * (kCollectPiece + kCollectPiece * needed / stillNeeded);
  }
  return value;
}

}  // namespace

int GoalSwapValue(const LevelManager& level, const SwapOrder& order) {
  const std::optional<SwapLines> lines = ReadSwap(level, order);
  if (!lines || (lines->bombs == 0 && lines->pieces.empty())) return 0;
  const std::set<BoardCell> destroyed = Destroyed(*lines);
  // Four in a row down to row 7 on a score level, with nothing else touched, come to 15 for the
  // striped piece, 7 for the row and 4 * (3 + 3) for the pieces: 46.
  int value = kMakesBomb * lines->bombsMade + kMakesPackage * lines->packagesMade +
              kMakesStripe * lines->stripesMade + lines->lowest;
  for (const BoardCell& at : destroyed) {
    value += kPerPiece;
    if (level.target == Target::SCORE) value += kScorePiece;
    const Square* cell = level.GetSquare(at.first, at.second);
    if (!cell) continue;
    if (level.target == Target::BLOCKS && BlockLayers(*cell) > 0) value += kBlockLayer;
    // An obstacle beside two destroyed pieces is counted for both of them.
    for (const Square* next : cell->GetAllNeghbors())
      if (next->IsHaveDestroybleObstacle()) value += kObstacleNext;
  }
  if (level.target == Target::INGREDIENT) value += IngredientValue(level, order, *lines, destroyed);
  if (level.target == Target::COLLECT) value += CollectValue(level, *lines, destroyed);
  if (level.isBossLevel && !level.bossWin) {
    const int hits = static_cast<int>(destroyed.size());
    value += kBossHit * hits;
    // Nine pieces against a health of 8 give 36 for the hits and 80 for the win, 116 in all.
    if (hits >= level.healthInText) value += kBossBeaten;
  }
  return value;
}

std::vector<SwapOrder> GoalBot::Choose(Scenario& scenario) {
  const LevelManager& level = scenario.level();
  return RankSwaps(level, [&](const SwapOrder& order) { return GoalSwapValue(level, order); });
}

}  // namespace m3
