/*
 * Checks how BoardSnapshot describes a board cell by cell. The fixture builds a board of three
 * columns and two rows, whose pieces the tests recolour, remove or double up by hand. Take() reads
 * that board and the tests call it again after changing it. The last test needs no live board, as
 * it makes a snapshot from a size alone. Each test ends up walking the border too, which has to
 * read as empty.
 */
#include <gtest/gtest.h>

#include "match/BoardSnapshot.h"
#include "match/Item.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// Every cell of the border reads as empty.
void ExpectEmptyBorder(const BoardSnapshot& board) {
  for (int row = -BoardSnapshot::kBorder; row < board.rows() + BoardSnapshot::kBorder; ++row)
    for (int col = -BoardSnapshot::kBorder; col < board.cols() + BoardSnapshot::kBorder; ++col) {
      if (col >= 0 && col < board.cols() && row >= 0 && row < board.rows()) continue;
      // Positions run from -kBorder to kBorder - 1 past the last row and column, so at() has to
      // accept negative ones.
      const BoardSnapshot::Cell& cell = board.at(col, row);
      EXPECT_TRUE(!cell.piece && cell.colour == kNoPiece && !cell.joinsLines && !cell.swapTarget)
          << col << "," << row;
    }
}

// A plain cell, a wire block and a cell without pieces over a row of plain cells.
class BoardSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board_.Build("SIZE 3/2\n10 13 00\n10 10 10\n");
    board_.board().GenerateNewItems(false);
    board_.test().RunFor(1.1);
  }

  test::PieceBoard board_;
};

TEST_F(BoardSnapshotTest, ReadsWhatEachCellsPieceMayDo) {
  // Fixed colours replace the generated ones; two different values show up a mix-up of cells.
  board_.At(0, 0).item->SetColor(2);
  board_.At(1, 0).item->SetColor(4);
  BoardSnapshot board;
  board.Take(board_.board());
  ASSERT_EQ(board.cols(), 3);
  ASSERT_EQ(board.rows(), 2);
  EXPECT_TRUE(board.regular());

  const BoardSnapshot::Cell& plain = board.at(0, 0);
  EXPECT_EQ(plain.piece, board_.At(0, 0).item.get());
  EXPECT_EQ(plain.colour, 2);
  EXPECT_TRUE(plain.swapTarget && plain.joinsLines);
  EXPECT_FALSE(plain.wired || plain.pieceWired);
  EXPECT_EQ(plain.MovingColour(), 2);

  const BoardSnapshot::Cell& wired = board.at(1, 0);
  EXPECT_EQ(wired.colour, 4);
  EXPECT_TRUE(wired.wired && wired.pieceWired && wired.joinsLines);
  EXPECT_FALSE(wired.swapTarget);
  // The wire keeps the piece from moving but not from matching: its colour still reads 4, while it
  // has none to bring along in a swap.
  EXPECT_EQ(wired.MovingColour(), kNoPiece);

  const BoardSnapshot::Cell& none = board.at(2, 0);
  EXPECT_TRUE(!none.piece && none.colour == kNoPiece && !none.swapTarget && !none.joinsLines);
  ExpectEmptyBorder(board);
}

// The snapshot keeps its storage from one board to the next: nothing of the first may remain.
TEST_F(BoardSnapshotTest, ASecondTakeSeesOnlyTheBoardAsItIsThen) {
  BoardSnapshot board;
  board.Take(board_.board());
  board_.At(0, 1).item = nullptr;
  board_.At(1, 1).item->destroying = true;
  board_.At(2, 1).item = board_.At(0, 0).item;  // another cell's piece
  board.Take(board_.board());

  EXPECT_FALSE(board.regular());
  EXPECT_TRUE(!board.at(0, 1).piece && board.at(0, 1).colour == kNoPiece);
  EXPECT_FALSE(board.at(0, 1).joinsLines || board.at(0, 1).swapTarget);
  // A piece on its way out is still reported, but can no longer be part of a line.
  EXPECT_TRUE(board.at(1, 1).piece && !board.at(1, 1).joinsLines);
  EXPECT_EQ(board.at(2, 1).piece, board_.At(0, 0).item.get());
  ExpectEmptyBorder(board);

  board_.At(2, 1).item = nullptr;
  board.Take(board_.board());
  // Only the doubled piece was taken away, so the empty cell and the piece being destroyed do not
  // make a board irregular.
  EXPECT_TRUE(board.regular());
}

TEST(BoardSnapshot, ABoardOfKnownColoursStartsEmpty) {
  BoardSnapshot board(4, 3);
  ASSERT_EQ(board.cols(), 4);
  ASSERT_EQ(board.rows(), 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(board.at(col, row).colour, kNoPiece);
  ExpectEmptyBorder(board);
}

}  // namespace
}  // namespace m3
