#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/Item.h"
#include "platform/World.h"
#include "support/DestructionBoard.h"

namespace m3 {
namespace {

using test::DestructionBoard;

constexpr double kSettle = 1.5;

struct Cell {
  int col;
  int row;
};

// A striped piece's orientation is drawn per piece; the layout reads every stripe as "h".
std::string AnyStripe(std::string layout) {
  std::replace(layout.begin(), layout.end(), 'v', 'h');
  return layout;
}

TEST(ChocoBomb, WhatTheBombDoesDependsOnTheOtherPiece) {
  struct Case {
    const char* before;
    Cell item1;
    Cell item2;
    const char* after;
    int explosions;
  };
  for (const Case& c : {
           // A plain piece: every piece of its colour goes, and the bomb.
           Case{"B 1 0/1 2 1/0 1 2", {0, 0}, {1, 0}, ". . 0/. 2 ./0 . 2", 1},
           // A striped piece or a package: its colour turns into its kind, nothing goes but
           // the bomb.
           Case{"B 1h 0/1 2 1/0 1 2", {0, 0}, {1, 0}, ". 1h 0/1h 2 1h/0 1h 2", 0},
           Case{"B 1p 0/1 2 1/0 1 2", {0, 0}, {1, 0}, ". 1p 0/1p 2 1p/0 1p 2", 0},
           // An ingredient, or a first piece that is no bomb: nothing.
           Case{"B I 0/1 2 1/0 1 2", {0, 0}, {1, 0}, "B I 0/1 2 1/0 1 2", 0},
           Case{"B 1 0/1 2 1/0 1 2", {1, 0}, {0, 0}, "B 1 0/1 2 1/0 1 2", 0},
       }) {
    SCOPED_TRACE(c.before);
    DestructionBoard board;
    board.LayOut(c.before);
    Item* item1 = board.PieceAt(c.item1.col, c.item1.row);
    item1->CheckChocoBomb(item1, board.PieceAt(c.item2.col, c.item2.row));
    board.test().RunFor(kSettle);
    EXPECT_EQ(AnyStripe(board.Layout()), c.after);
    EXPECT_EQ(board.Played("colorBombExpl"), c.explosions);
  }
}

// A board of colour bombs only, so that each goes the moment its column is swept; the two in
// column col, rows 0 and 1, are set off against each other.
void DetonateOnBombs(DestructionBoard& board, int cols, int col) {
  std::string row;
  for (int c = 0; c < cols; ++c)
    row += c > 0 ? " B" : "B";
  board.LayOut(row + "/" + row);
  board.level().colorLimit = 5;
  Item* item1 = board.PieceAt(col, 0);
  item1->CheckChocoBomb(item1, board.PieceAt(col, 1));
}

std::set<int> ClearedColumns(DestructionBoard& board) {
  std::set<int> cleared;
  for (int col = 0; col < board.level().maxCols; ++col)
    if (!board.PieceAt(col, 0) && !board.PieceAt(col, 1)) cleared.insert(col);
  return cleared;
}

TEST(DoubleBomb, ClearsTheBoardColumnByColumnOutwardsFromTheBomb) {
  DestructionBoard board;
  DetonateOnBombs(board, 9, 2);
  EXPECT_EQ(ClearedColumns(board), (std::set<int>{1, 2}));
  board.test().RunFor(0.15);
  EXPECT_EQ(ClearedColumns(board), (std::set<int>{1, 2}));
  // Looked at halfway between two sweep steps.
  const std::vector<std::set<int>> steps = {
      {0, 1, 2, 3},          {0, 1, 2, 3, 4},          {0, 1, 2, 3, 4, 5},
      {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
  for (size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    board.test().RunFor(0.3);
    EXPECT_EQ(ClearedColumns(board), steps[step]);
  }
  // Bombs swept away do nothing more.
  EXPECT_EQ(board.Played("colorBombExpl"), 0);
}

// The routines but the flights of destroyed pieces, one routine each.
int RoutinesBesideFlights(DestructionBoard& board) {
  int flights = 0;
  for (const GameObject* root : board.world().roots())
    flights += root->name() == "CandyFlight" ? 1 : 0;
  return board.world().scheduler().runningCount() - flights;
}

TEST(DoubleBomb, TheLongerSweepStartsTheCascadeTheBackwardOneOnATie) {
  struct Case {
    int cols;
    int col;
    double startsAt;  // 0.3 s a column of the longer sweep
  };
  for (const Case c :
       {Case{9, 2, 2.1}, Case{9, 4, 1.5}, Case{8, 5, 1.5}, Case{8, 4, 1.2}, Case{3, 0, 0.9}}) {
    SCOPED_TRACE(c.cols * 10 + c.col);
    DestructionBoard board;
    DetonateOnBombs(board, c.cols, c.col);
    board.test().RunFor(c.startsAt - 0.05);
    EXPECT_FALSE(board.level().itemIsfalling);
    const int routines = RoutinesBesideFlights(board);
    // Each step resumes in the first frame after its 0.3 s, so the end may come a little late.
    EXPECT_TRUE(board.test().RunUntil([&] { return board.level().itemIsfalling; }, 0.2));
    // The sweeps that ended (both on a tie) gave way to a single cascade.
    const bool tie = c.cols - c.col == c.col;
    EXPECT_EQ(RoutinesBesideFlights(board), routines - (tie ? 2 : 1) + 1);
  }
}

TEST(PackageAndStripped, TheBlockTurnsStripedAndFiresThreeRowsAndThreeColumns) {
  DestructionBoard board;
  board.LayOut("0 1 2 3 4/B 2 3 4 0/2 3h 4p 0 1/3 4 0 I 2/4 0 1 2 3");
  Item* striped = board.PieceAt(1, 2);
  Item* package = board.PieceAt(2, 2);
  // Only a striped first piece with a package second counts.
  striped->CheckPackageAndStripped(package, striped);
  EXPECT_EQ(board.Played("destroyPackage"), 0);
  striped->CheckPackageAndStripped(striped, package);
  // The ingredient inside the block turned striped too; the bomb outside it withstands the row.
  EXPECT_EQ(board.Layout(), "0 . . . 4/B . . . ./. . . . ./. . . . ./4 . . . 3");
  EXPECT_EQ(board.Played("strippedExplosion"), 9);
  EXPECT_EQ(board.Played("destroyPackage"), 1);
  EXPECT_EQ(board.Played("explosion"), 1);
  board.test().RunFor(kSettle);
  EXPECT_EQ(board.Layout(), "0 . . . 4/B . . . ./. . . . ./. . . . ./4 . . . 3");
}

TEST(PackageAndPackage, ClearTheFiveByFiveBlockAndExplodeTwice) {
  DestructionBoard board;
  board.LayOut(
      "0 1 2 3 4 0 1/"
      "1 B 3 4 0 1 2/"
      "2 3 4 0p 1 2 3/"
      "3 4 0 1p 2 3p 4/"
      "4 0 1 2 3 4 0/"
      "0 1 2 3 4 I 1/"
      "1 2 3 4 0 1 2");
  Item* item1 = board.PieceAt(3, 2);
  Item* item2 = board.PieceAt(3, 3);
  item1->CheckPackageAndPackage(item1, board.PieceAt(2, 2));  // the second is no package
  EXPECT_EQ(board.Played("destroyPackage"), 0);
  item1->CheckPackageAndPackage(item1, item2);
  EXPECT_EQ(board.Played("destroyPackage"), 2);
  EXPECT_EQ(board.Played("explosion"), 2);
  board.test().RunFor(kSettle);
  // The third package, inside the block, blew its own 3 x 3 as well; the pair never again.
  EXPECT_EQ(board.Played("destroyPackage"), 3);
  EXPECT_EQ(board.Layout(),
            "0 1 2 3 4 0 1/"
            "1 B . . . . 2/"
            "2 . . . . . ./"
            "3 . . . . . ./"
            "4 . . . . . ./"
            "0 . . . . I 1/"
            "1 2 3 4 0 1 2");
}

}  // namespace
}  // namespace m3
