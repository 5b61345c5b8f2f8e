/*
 * Checks what a board cell answers about itself and its surroundings: whether pieces may enter or
 * leave it, which cells lie beside it, and what blocks the column above it. The first test changes
 * the type of a single cell, and the others share a board of 3 columns and 4 rows that mixes the
 * blocking kinds. Lookups take the column before the row, with row 0 at the top, and expected
 * cells are compared by address, so an equal copy would not pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::TestBoard;

// The answers expected for one type. Entering and leaving are independent: a wire block lets a
// piece in but not out, and a solid block the reverse.
struct KindCase {
  SquareTypes type;
  bool canGoInto;
  bool canGoOut;
  bool destroyableObstacle;
};

TEST(SquareKinds, RulesOfEachKind) {
  // Undestroyable and thriving blocks both keep pieces out, but only the thriving one counts as a
  // destroyable obstacle. The values 8 and 9 are reached by a cast and answer as EMPTY does.
  const KindCase cases[] = {
      {SquareTypes::NONE, false, true, false},
      {SquareTypes::EMPTY, true, true, false},
      {SquareTypes::BLOCK, true, true, false},
      {SquareTypes::WIREBLOCK, true, false, false},
      {SquareTypes::SOLIDBLOCK, false, true, true},
      {SquareTypes::DOUBLEBLOCK, true, true, false},
      {SquareTypes::UNDESTROYABLE, false, true, false},
      {SquareTypes::THRIVING, false, true, true},
      {static_cast<SquareTypes>(8), true, true, false},
      {static_cast<SquareTypes>(9), true, true, false},
  };
  TestBoard board;
  board.Build(LevelText({"10"}));
  // One cell serves all the cases. Its type is overwritten in place, so the answers must follow
  // the current type and not what the cell was built with.
  Square& square = board.At(0, 0);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    square.type = c.type;
    EXPECT_EQ(square.IsNone(), c.type == SquareTypes::NONE);
    EXPECT_EQ(square.CanGoInto(), c.canGoInto);
    EXPECT_EQ(square.CanGoOut(), c.canGoOut);
    EXPECT_EQ(square.IsHaveDestroybleObstacle(), c.destroyableObstacle);
  }
}

class SquareQueries : public ::testing::Test {
 protected:
  // 3 columns, 4 rows: a hole, a solid, an undestroyable and a thriving block.
  void SetUp() override {
    board_.Build(LevelText({
        "10 14 10",
        "00 10 16",
        "10 10 10",
        "17 10 10",
    }));
  }
  LevelManager& manager() { return board_.board(); }
  TestBoard board_;
};

TEST_F(SquareQueries, GetSquareIndexesColumnsFirstAndClampsOnlyWhenSafe) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      Square* square = manager().GetSquare(col, row);
      ASSERT_NE(square, nullptr);
      // Cells are stored row by row, 3 to a row: column 2 of row 1 is at 2 + 1 * 3 = 5.
      EXPECT_EQ(square, manager().squaresArray[col + row * 3].get());
      EXPECT_EQ(square->col, col);
      EXPECT_EQ(square->row, row);
    }
  }
  EXPECT_EQ(manager().GetSquare(3, 0), nullptr);
  EXPECT_EQ(manager().GetSquare(-1, 0), nullptr);
  EXPECT_EQ(manager().GetSquare(0, 4), nullptr);
  EXPECT_EQ(manager().GetSquare(0, -1), nullptr);
  // With the flag set, each coordinate is moved to the nearest edge on its own: column -5 becomes
  // 0 and row 9 becomes 3.
  EXPECT_EQ(manager().GetSquare(3, 1, true), &board_.At(2, 1));
  EXPECT_EQ(manager().GetSquare(-5, 9, true), &board_.At(0, 3));
  EXPECT_EQ(manager().GetSquare(1, -1, true), &board_.At(1, 0));
}

TEST_F(SquareQueries, NeighboursAreNoneOffTheBoardOrTheCellItselfWhenSafe) {
  Square& corner = board_.At(0, 0);
  EXPECT_EQ(corner.GetNeighborLeft(), nullptr);
  EXPECT_EQ(corner.GetNeighborTop(), nullptr);
  // The cell to the left would be column -1, which is clamped back to column 0, so the corner gets
  // itself. Callers that pass true must expect the same cell back.
  EXPECT_EQ(corner.GetNeighborLeft(true), &corner);
  EXPECT_EQ(corner.GetNeighborTop(true), &corner);
  EXPECT_EQ(corner.GetNeighborRight(), &board_.At(1, 0));
  EXPECT_EQ(corner.GetNeighborBottom(), &board_.At(0, 1));

  Square& far = board_.At(2, 3);
  EXPECT_EQ(far.GetNeighborRight(), nullptr);
  EXPECT_EQ(far.GetNeighborBottom(), nullptr);
  EXPECT_EQ(far.GetNeighborRight(true), &far);
  EXPECT_EQ(far.GetNeighborBottom(true), &far);
}

TEST_F(SquareQueries, AllNeighboursComeBottomTopLeftRightAndOnlyOnTheBoard) {
  const std::vector<Square*> inside = board_.At(1, 1).GetAllNeghbors();
  EXPECT_EQ(inside, (std::vector<Square*>{&board_.At(1, 2), &board_.At(1, 0), &board_.At(0, 1),
                                          &board_.At(2, 1)}));
  // The hole at (0, 1) is still a cell of the grid.
  const std::vector<Square*> corner = board_.At(0, 0).GetAllNeghbors();
  // Missing neighbours are left out and not returned as null, so the list can be shorter than
  // four.
  EXPECT_EQ(corner, (std::vector<Square*>{&board_.At(0, 1), &board_.At(1, 0)}));
}

TEST_F(SquareQueries, SolidAboveLooksUpTheColumnFromTheCellItself) {
  EXPECT_TRUE(board_.At(1, 3).IsHaveSolidAbove());  // solid at the top of column 1
  EXPECT_TRUE(board_.At(1, 0).IsHaveSolidAbove());  // the solid cell itself
  EXPECT_TRUE(board_.At(2, 2).IsHaveSolidAbove());  // undestroyable in row 1
  EXPECT_FALSE(board_.At(2, 0).IsHaveSolidAbove());
  EXPECT_FALSE(board_.At(0, 2).IsHaveSolidAbove());  // a hole does not block
  EXPECT_TRUE(board_.At(0, 3).IsHaveSolidAbove());   // thriving
}

TEST_F(SquareQueries, ObstacleRowsAndColumnsListSolidAndThrivingCellsInOrder) {
  // Gives row 0 two obstacles, the solid at column 1 and this one at column 2, so that the order
  // of the list can be seen.
  board_.At(2, 0).type = SquareTypes::THRIVING;
  EXPECT_EQ(manager().GetRowSquaresObstacles(0),
            (std::vector<Square*>{&board_.At(1, 0), &board_.At(2, 0)}));
  EXPECT_TRUE(manager().GetRowSquaresObstacles(1).empty());  // undestroyable is not hit
  EXPECT_EQ(manager().GetColumnSquaresObstacles(0), std::vector<Square*>{&board_.At(0, 3)});
  // Column 2 also holds the undestroyable block in row 1, which is not listed.
  EXPECT_EQ(manager().GetColumnSquaresObstacles(2), std::vector<Square*>{&board_.At(2, 0)});
}

TEST_F(SquareQueries, RowsAndColumnsOfPiecesHaveOneEntryPerCellAndClamp) {
  EXPECT_EQ(manager().GetRow(0).size(), 3u);
  // Row 99 is clamped to row 3, and column -1 below to column 0. That column has a hole and a
  // thriving block yet still gives 4 entries, so positions in the list match rows.
  EXPECT_EQ(manager().GetRow(99).size(), 3u);
  EXPECT_EQ(manager().GetColumn(-1).size(), 4u);
}

}  // namespace
}  // namespace m3
