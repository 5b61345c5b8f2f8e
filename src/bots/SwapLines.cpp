/*
 * Works out what a swap would line up without playing it. ReadSwap copies the board into a
 * snapshot, exchanges the two pieces there and measures the runs through both cells, so the level
 * itself stays as it was. RankSwaps orders the candidate swaps by a rating its caller supplies.
 * The remaining functions answer small questions about colours, ingredients and block layers.
 */
#include "bots/SwapLines.h"

#include <algorithm>
#include <set>

#include "board/Square.h"
#include "match/Item.h"
#include "play/LevelManager.h"
#include "scenario/SwapCandidates.h"

namespace m3 {

namespace {

// The cells of the run of (col, row)'s colour through it along (dc, dr), the pieces held by wire
// blocks too; empty when shorter than three.
std::vector<BoardCell> RunThrough(const BoardSnapshot& board, BoardCell at, int dc, int dr) {
  // An empty start has to leave early: its kNoPiece equals the border's colour, so the walk below
  // would go on through the border and off the grid.
  const int32_t colour = board.at(at.first, at.second).colour;
  std::vector<BoardCell> run{at};
  if (colour == kNoPiece || colour >= kBombColor) return {};
  // The border has no pieces, so a run ends there at the latest.
  for (int sign : {-1, 1})
    for (int c = at.first + sign * dc, r = at.second + sign * dr; board.at(c, r).colour == colour;
         c += sign * dc, r += sign * dr)
      run.emplace_back(c, r);
  // The start counts once, so two matching cells on one side and one on the other make a run of 4.
  if (run.size() < 3) run.clear();
  return run;
}

}  // namespace

// A direction other than the three named counts as down. The result may lie off the board;
// ReadSwap tests for that.
BoardCell Destination(const SwapOrder& order) {
  if (order.direction == "left") return {order.col - 1, order.row};
  if (order.direction == "right") return {order.col + 1, order.row};
  if (order.direction == "up") return {order.col, order.row - 1};
  return {order.col, order.row + 1};
}

std::optional<SwapLines> ReadSwap(const LevelManager& level, const SwapOrder& order) {
  SwapLines lines;
  BoardSnapshot& board = lines.board;
  board.Take(level);
  const BoardCell from{order.col, order.row};
  const BoardCell to = Destination(order);
  // Tested before the first at(), which does no bounds check and reaches only kBorder cells past
  // the edge.
  if (to.first < 0 || to.second < 0 || to.first >= board.cols() || to.second >= board.rows() ||
      from.first < 0 || from.second < 0 || from.first >= board.cols() ||
      from.second >= board.rows())
    return std::nullopt;
  // References into the snapshot, so the bombs are counted before the exchange and the same names
  // are then used to swap the colours.
  int32_t& here = board.at(from.first, from.second).colour;
  int32_t& there = board.at(to.first, to.second).colour;
  lines.bombs = (here == kBombColor) + (there == kBombColor);
  if (lines.bombs == 1) lines.bombPartner = here == kBombColor ? there : here;
  std::swap(here, there);
  std::swap(board.at(from.first, from.second).piece, board.at(to.first, to.second).piece);
  // With a colour bomb in the swap the runs are not measured: pieces stays empty and the counts
  // stay 0. bombPartner is set only when exactly one of the two is a bomb.
  if (lines.bombs > 0) return lines;
  std::set<BoardCell> pieces;
  for (const BoardCell& moved : {from, to}) {
    const std::vector<BoardCell> row = RunThrough(board, moved, 1, 0);
    const std::vector<BoardCell> column = RunThrough(board, moved, 0, 1);
    // The order of the tests decides the piece: a run of five wins over a crossing, and a crossing
    // over four, so a row of 3 with a column of 4 counts as a package.
    const size_t longest = std::max(row.size(), column.size());
    if (longest >= 5)
      ++lines.bombsMade;
    else if (!row.empty() && !column.empty())
      ++lines.packagesMade;
    else if (longest == 4)
      ++lines.stripesMade;
    // The set keeps the cell where a row and a column cross from being listed twice.
    pieces.insert(row.begin(), row.end());
    pieces.insert(column.begin(), column.end());
  }
  lines.pieces.assign(pieces.begin(), pieces.end());
  for (const BoardCell& at : lines.pieces)
    lines.lowest = std::max(lines.lowest, at.second);
  return lines;
}

std::vector<SwapOrder> RankSwaps(const LevelManager& level,
                                 const std::function<int(const SwapOrder&)>& value) {
  std::vector<std::pair<int, SwapOrder>> rated;
  for (SwapOrder& order : LineMakingSwaps(level)) {
    // Rated once per swap and before the move, which leaves `order` emptied.
    const int worth = value(order);
    rated.emplace_back(worth, std::move(order));
  }
  // Stable, so equal ratings keep the order of LineMakingSwaps: ratings 3, 7, 3 come out as
  // second, first, third.
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SwapOrder> orders;
  for (auto& candidate : rated)
    orders.push_back(std::move(candidate.second));
  return orders;
}

int CountColour(const BoardSnapshot& board, int32_t colour) {
  int count = 0;
  for (int row = 0; row < board.rows(); ++row)
    for (int col = 0; col < board.cols(); ++col)
      count += board.at(col, row).colour == colour;
  return count;
}

bool IngredientAbove(const LevelManager& level, BoardCell at) {
  for (int row = 0; row < at.second; ++row)
    if (const Square* cell = level.GetSquare(at.first, row);
        cell && cell->item && cell->item->currentType == ItemsTypes::INGREDIENT)
      return true;
  return false;
}

int BlockLayers(const Square& cell) {
  const int layers = static_cast<int>(cell.block.size());
  if (cell.type == SquareTypes::BLOCK) return layers;
  // Three entries on a wire block give 2; the max keeps an empty list from giving -1.
  if (cell.type == SquareTypes::WIREBLOCK) return std::max(layers - 1, 0);
  return 0;
}

}  // namespace m3
