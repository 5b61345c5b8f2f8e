/*
 * Checks the search for a possible move in two ways: against small hand-laid boards with known
 * answers, and against a slow, plainly written search on random boards. In both, the result is a
 * flag plus the pieces left in nextMoveItems, and their order counts as much as their choice. The
 * hand-laid cases run through LayBoard and CellsOf, which turn text into a board and pieces back
 * into cells. The random test lays its own boards and compares the two searchers' piece lists
 * directly. A last test runs the search with no board built.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match/Item.h"
#include "match/PossibleMoveSearch.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

using Cell = std::pair<int, int>;  // column, row
using Cells = std::vector<Cell>;

// A board of cells by rows of tokens: a piece token of PieceLayout ("3", "3h", "B"), with a
// leading "W" when a wire block holds it ("W3").
void LayBoard(test::PieceBoard& board, const std::vector<std::string_view>& rows) {
  // Cell types and pieces go into separate texts, because the grid has to be built before pieces
  // can be laid on it. The row "1 W3" gives the grid line "10 13" and the layout "1 3 /".
  std::string grid;
  std::string layout;
  int cols = 0;
  for (std::string_view row : rows) {
    std::istringstream tokens{std::string(row)};
    // The count restarts with each row and the last row's count becomes the board's width, so the
    // rows must all have the same number of tokens.
    cols = 0;
    for (std::string token; tokens >> token; ++cols) {
      const bool wire = token[0] == 'W';
      grid += std::string(cols == 0 ? "" : " ") + (wire ? "13" : "10");
      layout += (wire ? token.substr(1) : token) + " ";
    }
    grid += "\n";
    layout += "/";
  }
  board.Build("SIZE " + std::to_string(cols) + "/" + std::to_string(rows.size()) + "\n" + grid);
  board.Lay(layout);
}

// Reads each cell from the piece's own square, column first, and keeps the order of the list so
// that a test can compare that order too.
Cells CellsOf(const std::vector<Ref<Item>>& pieces) {
  Cells cells;
  for (const Ref<Item>& piece : pieces)
    cells.emplace_back(piece->square->col, piece->square->row);
  return cells;
}

struct SearchCase {
  const char* name;
  std::vector<std::string_view> rows;
  Cells found;  // in the order the search adds them; empty for no move
};

// The expected lists start with the piece that moves, followed by the two that stay, except in the
// neighbour pattern, which lists its pieces as below, above, left, right. In the first case the
// empty role falls to cell (2, 0): the 1 at (2, 1) moves up beside the 1s at (1, 0) and (0, 0).
TEST(PossibleMoveSearch, FindsTheFirstMoveWithItsPiecesInOrder) {
  const std::vector<SearchCase> cases = {
      {"the piece below moves in beside a pair on the left",
       {"1 1 2", "3 4 1"},
       {{2, 1}, {1, 0}, {0, 0}}},
      {"a piece held by a wire block does not move", {"1 1 2", "3 4 W1"}, {}},
      {"a wire block is never the cell moved into", {"1 1 W2", "3 4 1"}, {}},
      {"the neighbour pattern: the piece above completes the row",
       {"2 1 3", "1 0 1", "4 5 4"},
       {{1, 0}, {0, 1}, {2, 1}}},
      {"... but not from a wire block", {"2 W1 3", "1 0 1", "4 5 4"}, {}},
      {"... while a wire block may hold a piece that stays",
       {"2 1 3", "W1 0 1", "4 5 4"},
       {{1, 0}, {0, 1}, {2, 1}}},
      {"... nor into a wire block", {"2 1 3", "1 W0 1", "4 5 4"}, {}},
      {"the neighbour pattern: the piece beside completes the column",
       {"2 1 3", "1 0 4", "5 1 4"},
       {{1, 2}, {1, 0}, {0, 1}}},
      {"... but not from a wire block", {"2 1 3", "W1 0 4", "5 1 4"}, {}},
      {"the lowest colour wins over an earlier column",
       {"2 2 3 5 1 1", "4 0 2 1 0 5"},
       {{3, 1}, {4, 0}, {5, 0}}},
      {"special pairs alone are no move", {"0h 1v 2 3", "2 3 4 5", "B 5p 0 1"}, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::PieceBoard board;
    LayBoard(board, c.rows);
    PossibleMoveSearch search(board.board());
    search.nextMoveItems.emplace_back(board.At(0, 0).item);  // a previous search's result
    // The leftover piece must be gone from the result whether or not a move is found, so the list
    // is compared in full even when no move is expected.
    EXPECT_EQ(search.FindMove(), !c.found.empty());
    EXPECT_EQ(CellsOf(search.nextMoveItems), c.found);
  }
}

// The search as the game states it: colours outermost, then columns and rows, every pattern
// checked in full with the searcher's own cell lookup and piece test.
bool StatedSearch(PossibleMoveSearch& search, const LevelManager& level) {
  search.nextMoveItems.clear();
  const int colours =
      static_cast<int>(level.world().FindWithTag("Item")->GetComponent<Item>()->items.size());
  const int rows = level.maxRows;
  const int cols = level.maxCols;
  auto& found = search.nextMoveItems;
  for (int k = 0; k < colours; ++k)
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        // The searcher's GetSquare takes the row first, while Cell holds the column first and the
        // board's own GetSquare takes the column first. Mixing them up would go unnoticed on
        // square boards with symmetric pieces.
        const Square* s = search.GetSquare(r, c);
        if (!s || s->type == SquareTypes::WIREBLOCK || !s->item) continue;
        // One way to complete a line at cell (c, r): the guard keeps all three cells on the board,
        // the moving piece comes in from next to the cell, and the two resting pieces already lie
        // in line with it. The order of the table matters, since the first pattern that fits
        // decides the result.
        struct Pattern {
          bool guard;
          Cell moving, resting1, resting2;
        };
        const Pattern patterns[] = {
            {c > 1 && r < rows - 1, {c, r + 1}, {c - 1, r}, {c - 2, r}},
            {c > 1 && r >= 1, {c, r - 1}, {c - 1, r}, {c - 2, r}},
            {c < cols - 2 && r < rows - 1, {c, r + 1}, {c + 1, r}, {c + 2, r}},
            {r >= 1 && c < cols - 2, {c, r - 1}, {c + 1, r}, {c + 2, r}},
            {r > 1 && c < cols - 1, {c + 1, r}, {c, r - 1}, {c, r - 2}},
            {c < cols - 1 && r < rows - 2, {c + 1, r}, {c, r + 1}, {c, r + 2}},
            {r > 1 && c >= 1, {c - 1, r}, {c, r - 1}, {c, r - 2}},
            {c >= 1 && r < rows - 2, {c - 1, r}, {c, r + 1}, {c, r + 2}},
            {c >= 1 && c < cols - 2, {c - 1, r}, {c + 1, r}, {c + 2, r}},
            {c > 1 && c < cols - 1, {c + 1, r}, {c - 1, r}, {c - 2, r}},
            {r >= 1 && r < rows - 2, {c, r - 1}, {c, r + 1}, {c, r + 2}},
            {r > 1 && r < rows - 1, {c, r + 1}, {c, r - 1}, {c, r - 2}},
        };
        // Appends the cell's piece to found when it passes the searcher's test for colour k; the
        // flag marks the piece that would have to move, which a wire block holds back.
        const auto check = [&](Cell cell, bool moveThis) {
          search.CheckSquare(search.GetSquare(cell.second, cell.first), k, moveThis);
        };
        for (const Pattern& p : patterns) {
          if (p.guard) {
            check(p.moving, true);
            check(p.resting1, false);
            check(p.resting2, false);
          }
          // Three pieces mean that every part of the pattern fitted. Anything less is cleared, or
          // a partial match would be counted towards the next pattern.
          if (found.size() == 3 && s->CanGoInto()) return true;
          found.clear();
        }
        // The neighbour pattern looks at the four cells around this one and counts matches above
        // and below in v, left and right in h. Three matches give a line of two plus one piece
        // that can move in to join it.
        int v = 0;
        int h = 0;
        const auto count = [&](bool guard, Cell cell, int& n) {
          const size_t before = found.size();
          if (guard) check(cell, false);
          n += static_cast<int>(found.size() - before);
        };
        count(r < rows - 1, {c, r + 1}, v);
        count(r >= 1, {c, r - 1}, v);
        count(c >= 1, {c - 1, r}, h);
        count(c < cols - 1, {c + 1, r}, h);
        const auto wire = [](const Ref<Item>& piece) {
          return piece->square->type == SquareTypes::WIREBLOCK;
        };
        // The piece outside the pair is the mover and must not be wired. With v = 2 and h = 1 it
        // was added last, as found[2]; with v = 1 and h = 2 it was added first, as found[0]. This
        // relies on the vertical neighbours being counted before the horizontal ones.
        if (found.size() == 3 && s->CanGoInto() &&
            ((h < v && !wire(found[2])) || (v < h && !wire(found[0])))) {
          return true;
        }
        found.clear();
      }
  return false;
}

// Random boards with every kind of cell and piece: the fast search finds what the stated one
// finds, in the same order.
TEST(PossibleMoveSearch, AgreesWithTheStatedSearchOnRandomBoards) {
  // The fixed seed makes a failing board come up again on the next run. Range leaves out its upper
  // bound for integers, as the index into the ten kinds requires.
  Random random(4711);
  const char* const kinds[] = {"10", "10", "10", "10", "10", "13", "13", "00", "14", "20"};
  int moves = 0;
  int trials = 0;
  for (int boardNumber = 0; boardNumber < 24; ++boardNumber) {
    const int cols = random.Range(2, 10);
    const int rows = random.Range(2, 10);
    std::string text = "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\n";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c)
        text += std::string(c == 0 ? "" : " ") + kinds[random.Range(0, 10)];
      text += "\n";
    }
    test::PieceBoard board;
    board.Build(text);
    board.board().GenerateNewItems(false);
    board.test().RunFor(0.1);
    std::vector<Square*> cells;
    std::vector<Item*> own;  // each cell's piece, none where it has none
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (Square* cell = board.board().GetSquare(c, r)) {
          cells.push_back(cell);
          own.push_back(cell->item.get());
        }
    std::vector<Item*> pieces;
    for (Item* piece : own)
      if (piece) pieces.push_back(piece);
    if (pieces.empty()) continue;
    for (int trial = 0; trial < 40; ++trial) {
      // Now and then a cell loses its piece or holds another cell's, even where no piece can go.
      for (size_t at = 0; at < cells.size(); ++at) {
        // Every cell is set anew in each trial, from own unless the draw is 0 or 1, so the changes
        // of one trial do not pile up in the next.
        const int draw = random.Range(0, 30);
        cells[at]->item =
            draw == 0 ? nullptr
            : draw == 1
                ? pieces[static_cast<size_t>(random.Range(0, static_cast<int>(pieces.size())))]
                : own[at];
      }
      // Few colours give many moves, six give boards without one; a few colours match nothing.
      const int colours = trial % 2 == 0 ? 6 : random.Range(2, 5);
      for (Item* piece : pieces) {
        const int draw = random.Range(0, 40);
        piece->COLOR = draw == 0   ? 555
                       : draw == 1 ? 1001
                       : draw == 2 ? 6
                                   : random.Range(0, colours);
      }
      // Each search gets its own object, because both write their result to nextMoveItems.
      PossibleMoveSearch stated(board.board());
      const bool expected = StatedSearch(stated, board.board());
      PossibleMoveSearch fast(board.board());
      ASSERT_EQ(fast.FindMove(), expected) << text << " trial " << trial;
      ASSERT_TRUE(fast.nextMoveItems == stated.nextMoveItems)
          << text << " trial " << trial << ": "
          << ::testing::PrintToString(CellsOf(fast.nextMoveItems)) << " for "
          << ::testing::PrintToString(CellsOf(stated.nextMoveItems));
      moves += expected;
      ++trials;
    }
  }
  // Both outcomes were tried often.
  EXPECT_GT(moves, trials / 4);
  EXPECT_LT(moves, trials * 3 / 4);
}

TEST(PossibleMoveSearch, WithoutABoardThereIsNoMove) {
  test::TestBoard level;  // no board built yet
  PossibleMoveSearch search(level.board());
  EXPECT_FALSE(search.FindMove());
  EXPECT_TRUE(search.nextMoveItems.empty());
  EXPECT_EQ(search.GetSquare(0, 0), nullptr);
}

}  // namespace
}  // namespace m3
