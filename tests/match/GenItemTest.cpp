/*
 * Checks how pieces come into being in cells, singly through GenItem and for a whole board through
 * GenerateNewItems, and how CreateObstacles removes one. The link between piece and cell runs both
 * ways and must agree: the cell's item points to the piece and the piece's square points back. The
 * falling flag runs through most of these tests, deciding where a piece starts, whether it is
 * marked as just created and which cells get filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "art/ArtKit.h"
#include "match/SquarePieces.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::PieceBoard;

TEST(GenItem, PlacesThePieceInItsCell) {
  for (const bool falling : {false, true}) {
    SCOPED_TRACE(falling);
    PieceBoard board;
    board.BuildEmpty(3, 3);
    Square& cell = board.At(2, 1);
    Item* piece = GenItem(board.board(), cell, falling);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(cell.item.get(), piece);
    EXPECT_EQ(piece->square.get(), &cell);
    EXPECT_EQ(piece->gameObject().parent(), &board.root());
    EXPECT_EQ(piece->gameObject().tag(), "Item");
    EXPECT_EQ(piece->transform().localScale(), (Vector3{art::kPieceScale, art::kPieceScale, 0}));
    // A falling piece starts 3 units above its cell and a settled one level with it; both sit 0.2
    // in front of or behind the cell along z, at -0.2.
    const Vector3 expected = cell.transform().position() + Vector3{0, falling ? 3.0f : 0.0f, -0.2f};
    const Vector3 at = piece->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
    EXPECT_EQ(piece->justCreatedItem, falling);
  }
}

TEST(GenItem, NoneCellGetsNoPiece) {
  PieceBoard board;
  board.Build(LevelText({"00 10"}));
  // Counted before the call, so that a piece created and then left without a cell would also fail
  // the test.
  const int objects = board.world().objectCount();
  EXPECT_EQ(GenItem(board.board(), board.At(0, 0), true), nullptr);
  EXPECT_FALSE(board.At(0, 0).item);
  EXPECT_EQ(board.world().objectCount(), objects);
}

TEST(GenItem, UnknownTemplateIsLoggedNotFatal) {
  PieceBoard board;
  board.BuildEmpty(1, 1);
  board.board().itemPrefab = "Prefabs/Nothing";
  EXPECT_EQ(GenItem(board.board(), board.At(0, 0), false), nullptr);
  EXPECT_TRUE(board.test().log().Contains("No piece template \"Prefabs/Nothing\""));
}

TEST(GenerateNewItems, FillsExactlyTheCellsToFill) {
  for (const bool falling : {false, true}) {
    SCOPED_TRACE(falling);
    PieceBoard board;
    // A hole, a solid block over its column, and a cell that already holds a piece.
    board.Build(LevelText({"10 14 00", "10 10 10", "10 10 10"}));
    Item& kept = board.Put(0, 2, 0);
    // Taken before the fill, because the filled cells would no longer be in need of a piece
    // afterwards.
    const std::vector<Square*> toFill = board.board().SquaresToFill(falling);
    board.board().GenerateNewItems(falling);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        Square& cell = board.At(col, row);
        const bool filled = std::find(toFill.begin(), toFill.end(), &cell) != toFill.end();
        if (filled) {
          ASSERT_TRUE(cell.item);
          EXPECT_EQ(cell.item->justCreatedItem, falling);
        } else if (&cell != &board.At(0, 2)) {
          EXPECT_FALSE(cell.item);
        }
      }
    }
    EXPECT_EQ(board.At(0, 2).item.get(), &kept);
    // The extra one is the kept piece, so no stray or doubled pieces were made.
    EXPECT_EQ(board.world().FindGameObjectsWithTag("Item").size(), toFill.size() + 1);
    // Column 1 has the solid block in row 0. Pieces that fall cannot get past it, while a fill
    // without falling reaches the cell directly.
    EXPECT_EQ(static_cast<bool>(board.At(1, 2).item), !falling);  // under the solid block
  }
}

TEST(GenerateNewItems, GetPositionOfAPieceIsItsCell) {
  PieceBoard board;
  board.BuildEmpty(3, 2);
  Item& piece = board.Put(2, 1, 0);
  // The result is column first, then row, the same order as Put and At.
  EXPECT_EQ(board.board().GetPosition(piece), (Vector2{2, 1}));
}

TEST(CreateObstacles, ThrivingDestroysTheCellsPiece) {
  PieceBoard board;
  board.BuildEmpty(2, 1);
  Square& cell = board.At(1, 0);
  board.Put(1, 0, 0);
  board.board().CreateObstacles(1, 0, cell.gameObject(), SquareTypes::THRIVING);
  // The result is read only after a frame has run, which leaves room for the destruction to
  // complete; the cell's reference must then read as empty.
  board.test().RunFrames(1);
  EXPECT_FALSE(cell.item);
  EXPECT_EQ(cell.type, SquareTypes::THRIVING);
}

}  // namespace
}  // namespace m3
