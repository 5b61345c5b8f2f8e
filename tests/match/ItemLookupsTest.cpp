/*
 * Checks the searches that pick pieces off the board: all of them in order, random plain ones,
 * ingredients by slot, and those of one colour. Pieces are put down by hand and then given a kind,
 * a pending kind or a colour, and each test checks which of them a search returns or changes. The
 * difference between currentType and nextType matters here, because a pending kind already rules a
 * piece out as plain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/ItemLookups.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::PieceBoard;

bool Contains(const std::vector<Item*>& pieces, const Item* piece) {
  return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

TEST(ItemLookups, GetItemsRowByRowWithEmptyEntries) {
  PieceBoard board;
  board.Build(LevelText({"10 00 10", "10 10 10"}));
  board.board().GenerateNewItems(false);
  // Clears only the cell's reference. With the hole at (1, 0) the board now has two kinds of empty
  // entry, a cell that cannot hold a piece and one that merely lacks it.
  board.At(2, 1).item = nullptr;
  const std::vector<Item*> pieces = board.board().GetItems();
  ASSERT_EQ(pieces.size(), 6u);
  for (int row = 0; row < 2; ++row) {
    // The index is row * 3 + col, so the hole at (1, 0) is entry 1 and the cleared cell (2, 1) is
    // entry 5. Callers can turn an index back into a cell only because empty cells keep their
    // entries.
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(pieces[static_cast<size_t>(row * 3 + col)], board.At(col, row).item.get());
  }
  EXPECT_EQ(pieces[1], nullptr);
  EXPECT_EQ(pieces[5], nullptr);
  EXPECT_NE(pieces[3], nullptr);
}

TEST(ItemLookups, GetRandomItemsDistinctAndOnlyPlain) {
  PieceBoard board;
  board.BuildEmpty(4, 1);
  Item& plainA = board.Put(0, 0, 0);
  Item& plainB = board.Put(1, 0, 1);
  board.Put(2, 0, 2).currentType = ItemsTypes::PACKAGE;
  // Still an ordinary piece by currentType, but the pending stripe is enough to exclude it.
  board.Put(3, 0, 2).nextType = ItemsTypes::HORIZONTAL_STRIPPED;

  // Asks for three where only two qualify; the result is shorter rather than padded or repeated.
  const std::vector<Item*> all = GetRandomItems(board.world(), 3);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(Contains(all, &plainA));
  EXPECT_TRUE(Contains(all, &plainB));

  // With plainA and plainB as the candidates, index 1 selects plainB.
  board.world().random().ScriptInts({1});
  const std::vector<Item*> one = GetRandomItems(board.world(), 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], &plainB);
  EXPECT_TRUE(GetRandomItems(board.world(), 0).empty());
}

TEST(ItemLookups, GetRandomItemsWithNothingEligible) {
  PieceBoard board;
  board.BuildEmpty(2, 1);
  board.Put(0, 0, 0).currentType = ItemsTypes::BOMB;
  EXPECT_TRUE(GetRandomItems(board.world(), 5).empty());
}

TEST(ItemLookups, GetIngredientsBySlotKind) {
  PieceBoard board;
  board.BuildEmpty(4, 1);
  board.board().ingrTarget = {Ingredients::Ingredient1, Ingredients::Ingredient2};
  Item& first = board.Put(0, 0, 0);
  first.currentType = ItemsTypes::INGREDIENT;
  first.COLOR = 1001;
  Item& second = board.Put(1, 0, 0);
  second.currentType = ItemsTypes::INGREDIENT;
  second.COLOR = 1002;
  // Matches slot 0 by colour alone, so it would turn up in the first result if the kind were not
  // checked too.
  board.Put(2, 0, 0).COLOR = 1001;  // the colour without the kind
  EXPECT_EQ(board.board().GetIngredients(0), std::vector<Item*>{&first});
  EXPECT_EQ(board.board().GetIngredients(1), std::vector<Item*>{&second});
  // Slot 2 lies past the two configured ones and gives an empty list.
  EXPECT_TRUE(board.board().GetIngredients(2).empty());
}

TEST(ItemLookups, SetTypeByColorStripesWithACoinPerPiece) {
  PieceBoard board;
  board.BuildEmpty(3, 1);
  Item& a = board.Put(0, 0, 0);
  Item& b = board.Put(1, 0, 0);
  Item& other = board.Put(2, 0, 1);
  // One draw per matching piece, in board order: 1 makes the first horizontal and 0 the second
  // vertical. The requested VERTICAL_STRIPPED therefore asks for a stripe of either direction.
  board.world().random().ScriptInts({1, 0});
  board.board().SetTypeByColor(0, ItemsTypes::VERTICAL_STRIPPED);
  EXPECT_EQ(a.nextType, ItemsTypes::HORIZONTAL_STRIPPED);
  EXPECT_EQ(b.nextType, ItemsTypes::VERTICAL_STRIPPED);
  // Child 2 is the marker for a horizontal stripe and child 3 for a vertical one.
  EXPECT_TRUE(a.gameObject().GetChild(2)->activeSelf());
  EXPECT_TRUE(b.gameObject().GetChild(3)->activeSelf());
  EXPECT_EQ(other.nextType, ItemsTypes::NONE);
  EXPECT_TRUE(board.board().destroyAnyway.empty());
}

TEST(ItemLookups, SetTypeByColorWithNoKindQueuesTheDestruction) {
  PieceBoard board;
  board.BuildEmpty(3, 1);
  board.Put(0, 0, 0);
  Item& bomb = board.Put(1, 0, 0);
  // Only the colour is changed and the kind stays plain, so the piece is found by the colour 555
  // alone.
  bomb.COLOR = 555;
  board.Put(2, 0, 1);
  board.board().SetTypeByColor(555, ItemsTypes::NONE);
  ASSERT_EQ(board.board().destroyAnyway.size(), 1u);
  EXPECT_EQ(board.board().destroyAnyway[0].get(), &bomb);

  board.board().SetTypeByColor(1, ItemsTypes::PACKAGE);
  EXPECT_EQ(board.At(2, 0).item->nextType, ItemsTypes::PACKAGE);
  // Still the one entry from the first call: giving pieces a real kind queues nothing for
  // destruction.
  EXPECT_EQ(board.board().destroyAnyway.size(), 1u);
}

}  // namespace
}  // namespace m3
