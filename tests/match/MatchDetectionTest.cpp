/*
 * Checks how lines of equal pieces are found and which piece of a line becomes a special one.
 * MatchBoard turns rows of tokens into a real level with hand-placed pieces; GetMatches then scans
 * it and returns groups, recording the pieces it visited in countedSquares. Those groups feed the
 * rules for crossings, swaps and cascades, which mark a piece through nextType and name it in
 * lastDraggedItem. The order of the scan and of the pieces within a group is fixed, because seeded
 * draws depend on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "match/Item.h"
#include "match/SquarePieces.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using Cell = std::pair<int, int>;  // column, row
using Cells = std::set<Cell>;

// A board of plain EMPTY cells with pieces laid out by rows of tokens: a colour digit ("2"), with
// "n" for a piece of the current refill ("2n"); "B" a colour bomb, "I" an ingredient, "." none.
class MatchBoard {
 public:
  // Works in two passes. The first writes one plain cell per token into a level text and builds
  // the board from it; the second puts the pieces into the cells, which must exist by then. All
  // rows need as many tokens as the first, since the width is taken from there. For "1 2 . 3" the
  // cell line is "10 10 10 10", because even a "." gets a cell and only lacks a piece.
  explicit MatchBoard(const std::vector<std::string_view>& rows) {
    std::vector<std::string> grid;
    for (std::string_view row : rows) {
      std::istringstream tokens{std::string(row)};
      std::string token, cells;
      while (tokens >> token)
        cells += cells.empty() ? "10" : " 10";
      grid.push_back(cells);
    }
    std::string text = "MODE 0\nSIZE " + std::to_string(Width(rows)) + "/" +
                       std::to_string(rows.size()) + "\nLIMIT 0/20\nCOLOR LIMIT 5\n";
    for (const auto& line : grid)
      text += line + "\n";
    board_.Build(text);
    int r = 0;
    for (std::string_view row : rows) {
      std::istringstream tokens{std::string(row)};
      std::string token;
      for (int c = 0; tokens >> token; ++c)
        Place(c, r, token);
      ++r;
    }
  }

  LevelManager& level() { return board_.board(); }
  // Follows the cell's reference without a check, so it must not be used on a "." cell.
  Item& PieceAt(int col, int row) { return *board_.At(col, row).item; }
  World& world() { return board_.world(); }

  // Reads the position from the piece and not from the cell, so the result is where the piece
  // believes it is. Being a set, it also drops order and repeats.
  Cells CellsOf(const std::vector<Item*>& pieces) {
    Cells cells;
    for (const Item* piece : pieces)
      cells.insert({piece->square->col, piece->square->row});
    return cells;
  }
  // Loses the order within each group, which suits tests that ask only which cells matched. The
  // flood order test reads the pieces itself for that reason.
  std::vector<Cells> Groups(const std::vector<ItemGroup>& groups) {
    std::vector<Cells> result;
    for (const ItemGroup& group : groups) {
      std::vector<Item*> pieces;
      for (const Ref<Item>& piece : group)
        pieces.push_back(piece.get());
      result.push_back(CellsOf(pieces));
    }
    return result;
  }

 private:
  // Reads only the first row, so at least one row must be given.
  static int Width(const std::vector<std::string_view>& rows) {
    std::istringstream tokens{std::string(rows.front())};
    int count = 0;
    for (std::string token; tokens >> token;)
      ++count;
    return count;
  }

  // Builds the piece directly, without the board's own generation, so it keeps exactly the colour
  // and kind written in the token. Colours are a single digit.
  void Place(int col, int row, const std::string& token) {
    if (token == ".") return;
    Square& cell = board_.At(col, row);
    auto& piece = board_.world().CreateObject("Item", &board_.root()).AddComponent<Item>();
    if (token == "B") {
      piece.COLOR = 555;
      piece.currentType = ItemsTypes::BOMB;
    } else if (token == "I") {
      piece.COLOR = 1001;
      piece.currentType = ItemsTypes::INGREDIENT;
    } else {
      piece.COLOR = token[0] - '0';
      piece.justCreatedItem = token.size() > 1 && token[1] == 'n';
    }
    // Both directions have to be set: the matching tests read the cell from the piece, and the
    // level finds the piece through the cell.
    piece.square = &cell;
    cell.item = &piece;
  }

  test::TestBoard board_;
};

struct ScanCase {
  const char* name;
  std::vector<std::string_view> rows;
  bool onlyFalling;
  std::vector<Cells> groups;
};

// The three ingredients in a row share the colour 1001 and still form no group, so their kind
// rules them out and not their colour. In the last case the colours do make a line of three, but
// under onlyFalling the older middle piece leaves two single new ones.
TEST(GetMatches, FindsEveryStraightLineOnce) {
  const std::vector<ScanCase> cases = {
      {"an L is two groups sharing its corner",
       {"1 1 1", "1 2 3", "1 3 2"},
       false,
       {{{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {1, 0}, {2, 0}}}},
      {"a line of six is one group",
       {"4 4 4 4 4 4"},
       false,
       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}},
      {"a bomb takes no part in a line, ingredients none at all",
       {"1 B 1 1", "I I I 2", "1 2 1 2"},
       false,
       {}},
      {"a gap breaks a line", {"2 2 . 2 2"}, false, {}},
      {"during a refill three new pieces are a line",
       {"3n 3n 3n", "1 2 1"},
       true,
       {{{0, 0}, {1, 0}, {2, 0}}}},
      {"during a refill an old piece breaks it", {"3n 3 3n", "1 2 1"}, true, {}},
  };
  for (const ScanCase& c : cases) {
    MatchBoard board(c.rows);
    board.level().onlyFalling = c.onlyFalling;
    const auto groups = board.Groups(board.level().GetMatches(FindSeparating::NONE, 3));
    EXPECT_THAT(groups, ::testing::UnorderedElementsAreArray(c.groups)) << c.name;
    // The scan also records its result on the level, and the number of groups there must agree
    // with the returned ones.
    EXPECT_EQ(board.level().newCombines.size(), c.groups.size()) << c.name;
  }
}

// The order of a group's pieces decides which piece a seeded cascade step draws: the start
// cell first, then its run one way (left, up) and the other (right, down).
TEST(GetMatches, KeepsTheFloodOrder) {
  struct OrderCase {
    const char* name;
    std::vector<std::string_view> rows;
    std::vector<std::vector<Cell>> groups;
    std::vector<Cell> visited;
  };
  // The scan goes down column 0 first, then column 1. In the first case the pair (0, 0), (0, 1) is
  // counted as a column too short to match, so the row is found only from (1, 1): that piece
  // leads, then the left one, then the right. The piece at (0, 1) joins the group although it was
  // already counted, and is not listed a second time among those visited. The second case mirrors
  // this, with the pair in row 0 and the column found from (1, 1).
  const std::vector<OrderCase> cases = {
      {"a row starts where the scan first reaches it, right of a short column",
       {"1 2 3", "1 1 1", "2 3 2"},
       {{{1, 1}, {0, 1}, {2, 1}}},
       {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 0}, {2, 2}}},
      {"a column starts below a short row",
       {"5 5 1", "2 5 3", "3 5 1"},
       {{{1, 1}, {1, 0}, {1, 2}}},
       {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
  };
  for (const OrderCase& c : cases) {
    MatchBoard board(c.rows);
    std::vector<std::vector<Cell>> groups;
    for (const ItemGroup& group : board.level().GetMatches(FindSeparating::NONE, 3)) {
      std::vector<Cell>& cells = groups.emplace_back();
      for (const Ref<Item>& piece : group)
        cells.push_back({piece->square->col, piece->square->row});
    }
    EXPECT_EQ(groups, c.groups) << c.name;
    std::vector<Cell> visited;
    for (const Item* piece : board.level().countedSquares.pieces())
      visited.push_back({piece->square->col, piece->square->row});
    EXPECT_EQ(visited, c.visited) << c.name;
  }
}

TEST(GetMatches, CountedSquaresHoldsEveryPieceThatCanJoin) {
  // More pieces than a short table holds, so lookups go through its index. A bomb is a line of
  // one and is visited; an ingredient and a destroying piece are not.
  MatchBoard board({"1 2 1 2 1 2", "2 B 2 1 2 1", "1 2 1 I 1 2", "2 1 2 1 2 1"});
  LevelManager& level = board.level();
  board.PieceAt(5, 3).destroying = true;
  EXPECT_TRUE(level.GetMatches(FindSeparating::NONE, 3).empty());
  EXPECT_EQ(level.countedSquares.size(), 22);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) {
      const bool joins = Cell{col, row} != Cell{3, 2} && Cell{col, row} != Cell{5, 3};
      EXPECT_EQ(level.countedSquares.Contains(&board.PieceAt(col, row)), joins)
          << col << "," << row;
    }
  }
  // A line search after the scan finds its pieces already counted.
  FindMatchesAround(level, *level.GetSquare(2, 2), FindSeparating::NONE, 3);
  EXPECT_EQ(level.countedSquares.size(), 22);
}

// Cells and pieces can disagree for a moment (a swap hands the cells their new pieces before the
// pieces learn their new cells); a scan still visits each piece once, by the piece.
TEST(GetMatches, CountsEachPieceOnceWhateverItsCellSays) {
  MatchBoard shared({"1 1 1 1"});
  Item& first = shared.PieceAt(0, 0);
  // The last cell now shows the first piece again, so by cells this is a line of four. The group
  // must hold three pieces, with the first one listed once.
  shared.level().GetSquare(3, 0)->item = &first;
  const auto& groups = shared.level().GetMatches(FindSeparating::NONE, 3);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_THAT(groups[0],
              ::testing::ElementsAre(&first, &shared.PieceAt(1, 0), &shared.PieceAt(2, 0)));

  MatchBoard swapping({"1 2 1 1"});
  Item& moved = swapping.PieceAt(0, 0);
  Item& other = swapping.PieceAt(1, 0);
  // By cells the row now reads 2 1 1 1, while the moved piece still names cell 0 as its own. The
  // line is found only if the scan reads the cells, and the moved piece leads it.
  swapping.level().GetSquare(0, 0)->item = &other;
  swapping.level().GetSquare(1, 0)->item = &moved;
  const auto& swapped = swapping.level().GetMatches(FindSeparating::NONE, 3);
  ASSERT_EQ(swapped.size(), 1u);
  EXPECT_THAT(swapped[0],
              ::testing::ElementsAre(&moved, &swapping.PieceAt(2, 0), &swapping.PieceAt(3, 0)));
}

TEST(PieceTable, AnswersForEveryPieceAddedBeforeOrAfterALookup) {
  // 81 pieces: past the short table and past the index's first size.
  const std::string row = "1 2 1 2 1 2 1 2 1";
  MatchBoard board(std::vector<std::string_view>(9, row));
  const std::vector<Item*> pieces = board.level().GetItems();
  PieceTable table;
  // Even positions go in through AddNew and odd ones through Add, and each is then added again to
  // show that a repeat changes nothing. After step i exactly the pieces 0 to i must be found, so
  // any lookup broken as the table grows fails at that step.
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i % 2 == 0) {
      table.AddNew(pieces[i]);
    } else {
      table.Add(pieces[i]);
    }
    table.Add(pieces[i]);
    for (size_t j = 0; j < pieces.size(); ++j)
      ASSERT_EQ(table.Contains(pieces[j]), j <= i) << i << " " << j;
  }
  // The list keeps the order of adding, with no repeats.
  EXPECT_EQ(table.pieces(), pieces);
  table.Clear();
  EXPECT_EQ(table.size(), 0);
  EXPECT_FALSE(table.Contains(pieces[40]));
}

TEST(FindMatchesAround, TheRowWinsUnlessItIsTooShort) {
  MatchBoard board({"5 5 2 4", "5 2 2 2", "5 1 2 4"});
  // (2,1): a row of three and a column of three: the row.
  EXPECT_EQ(board.CellsOf(FindMatchesAround(board.level(), *board.level().GetSquare(2, 1),
                                            FindSeparating::NONE, 3)),
            (Cells{{1, 1}, {2, 1}, {3, 1}}));
  // (0,0): a pair in the row, three in the column: the column.
  EXPECT_EQ(board.CellsOf(FindMatchesAround(board.level(), *board.level().GetSquare(0, 0),
                                            FindSeparating::NONE, 3)),
            (Cells{{0, 0}, {0, 1}, {0, 2}}));
  // Same cell as the first check, but limited to columns, so the row no longer hides the column of
  // three.
  EXPECT_EQ(board.CellsOf(FindMatchesAround(board.level(), *board.level().GetSquare(2, 1),
                                            FindSeparating::VERTICAL, 3)),
            (Cells{{2, 0}, {2, 1}, {2, 2}}));
  // The 4 at (3, 0) has a 2 to its left and a 2 below it, so no line reaches three.
  EXPECT_TRUE(
      FindMatchesAround(board.level(), *board.level().GetSquare(3, 0), FindSeparating::NONE, 3)
          .empty());
}

TEST(CheckExtraPackage, TheCrossingPieceTakesThePackage) {
  MatchBoard board({"1 3 2", "3 3 3", "2 3 1"});
  LevelManager& level = board.level();
  // Only row groups are passed in; the column through (1, 1) is not part of the argument. The
  // piece where both meet becomes the last dragged one.
  EXPECT_TRUE(level.CheckExtraPackage(level.GetMatches(FindSeparating::HORIZONTAL, 3)));
  EXPECT_EQ(level.lastDraggedItem.get(), &board.PieceAt(1, 1));
}

// Here a is the line length of the moved piece and b that of the other. The field otherCarries
// says which of the two must end up as lastDraggedItem.
struct SwapCase {
  int a, b;
  ItemsTypes moved, other;
  bool otherCarries;
};

TEST(SwapSpecialRule, TheLineLengthsDecideWhoBecomesWhat) {
  using T = ItemsTypes;
  // The other piece's line is considered first: with 5 and 4 it is the other that gets a stripe,
  // and the moved piece's longer line earns no bomb. Only when b is below 4 does the moved piece
  // gain anything, as with 4 and 3. With 3 and 3 nobody becomes special and the moved piece stays
  // the last dragged one.
  const std::vector<SwapCase> cases = {
      {3, 3, T::NONE, T::NONE, false},
      {4, 3, T::HORIZONTAL_STRIPPED, T::NONE, false},
      {3, 4, T::NONE, T::HORIZONTAL_STRIPPED, true},
      {4, 4, T::NONE, T::HORIZONTAL_STRIPPED, true},
      {5, 0, T::BOMB, T::NONE, false},
      {3, 5, T::NONE, T::BOMB, true},
      {5, 4, T::NONE, T::HORIZONTAL_STRIPPED, true},
      {5, 5, T::NONE, T::BOMB, true},
  };
  for (const SwapCase& c : cases) {
    MatchBoard board({"1 2"});
    Item& moved = board.PieceAt(0, 0);
    Item& other = board.PieceAt(1, 0);
    // The final argument sets the direction of the stripe: true gives a horizontal one, false, as
    // in the check below the loop, a vertical one.
    board.level().ChooseSwapSpecialPiece(moved, other, c.a, c.b, true);
    EXPECT_EQ(moved.nextType, c.moved) << c.a << "/" << c.b;
    EXPECT_EQ(other.nextType, c.other) << c.a << "/" << c.b;
    EXPECT_EQ(board.level().lastDraggedItem.get(), c.otherCarries ? &other : &moved)
        << c.a << "/" << c.b;
  }
  MatchBoard vertical({"1", "2"});
  vertical.level().ChooseSwapSpecialPiece(vertical.PieceAt(0, 0), vertical.PieceAt(0, 1), 4, 0,
                                          false);
  EXPECT_EQ(vertical.PieceAt(0, 0).nextType, ItemsTypes::VERTICAL_STRIPPED);
}

TEST(CascadeSpecialRule, OneSpecialPiecePerStep) {
  // Two groups of four: a piece of the first in scan order (the column) is striped.
  MatchBoard fours({"1 2 2 2 2", "1 3 4 3 4", "1 4 3 4 3", "1 3 4 3 4"});
  LevelManager& level = fours.level();
  level.combinedItems = level.GetMatches(FindSeparating::NONE, 3);
  // Two numbers are enough for both groups, since only one of them may produce a special piece.
  fours.world().random().ScriptInts({2, 1});
  level.GiveCrossingPackage();
  // Walks a copy, so the loop stays valid even if a call changes the level's own list.
  for (const ItemGroup& group : std::vector<ItemGroup>(level.combinedItems))
    level.ChooseCascadeSpecialPiece(group);
  ASSERT_TRUE(level.lastDraggedItem);
  EXPECT_EQ(level.lastDraggedItem->square->col, 0);
  EXPECT_EQ(level.lastDraggedItem->nextType, ItemsTypes::HORIZONTAL_STRIPPED);
  int special = 0;
  // Empty cells come back as null entries and are skipped. Counting over the whole board shows
  // that the row of four 2s gained nothing after the column had been served.
  for (const Item* piece : level.GetItems())
    special += piece && piece->nextType != ItemsTypes::NONE;
  EXPECT_EQ(special, 1);

  // A crossing and, elsewhere, a group of five: only the package.
  MatchBoard crossing({"1 3 2 4 4 4 4 4", "3 3 3 1 2 1 2 1", "2 3 1 2 1 2 1 2"});
  LevelManager& step = crossing.level();
  // The groups must be stored before GiveCrossingPackage runs, as it takes no argument and works
  // from the level's state.
  step.combinedItems = step.GetMatches(FindSeparating::NONE, 3);
  step.GiveCrossingPackage();
  for (const ItemGroup& group : std::vector<ItemGroup>(step.combinedItems))
    step.ChooseCascadeSpecialPiece(group);
  EXPECT_EQ(step.lastDraggedItem.get(), &crossing.PieceAt(1, 1));
  EXPECT_EQ(crossing.PieceAt(1, 1).nextType, ItemsTypes::PACKAGE);
  // Columns 3 to 7 of row 0 are the line of five. It would be long enough for a bomb, but the
  // package has already used up this step's one special piece.
  for (int col = 3; col < 8; ++col)
    EXPECT_EQ(crossing.PieceAt(col, 0).nextType, ItemsTypes::NONE);
}

}  // namespace
}  // namespace m3
