/*
 * Pins how GenColor gives a piece its colour, its sprite and, on ingredient levels, its ingredient
 * kind. Most tests build an empty board, set the level's limits, put the piece down, queue the
 * random results with ScriptInts and then call GenColor directly, without running a frame. The
 * order of the queue is part of what is tested: the plain colour draw comes first, then the pick
 * among the colours still allowed, then any ingredient draws. Two tests leave a number queued and
 * read it back with Range, which shows that no extra draw was taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/ArtKit.h"
#include "match/Item.h"
#include "support/PieceBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using test::PieceBoard;
using test::SpriteOf;

// Cells are given as column then row, while the case names use r and c for the piece's own row and
// column. For the piece at column 3, row 1 the consulted cells are therefore (1, 2), (1, 4) and
// (2, 3), none of which touches it along a side.
struct ConsultCase {
  const char* name;
  int col, row;            // the piece
  int otherCol, otherRow;  // a cell holding colour 0
  SquareTypes otherType;
  bool excluded;
};

// Colour 0 sits in one other cell; the plain draw says 1 and the candidate pick takes the first
// candidate, so the piece gets 1 exactly when colour 0 was excluded.
TEST(GenColor, ConsultsTheTransposedCellsOnly) {
  // The cell type matters differently by position: a wired cell still counts as the first cell but
  // not as the second or third, and a solid one counts as the second but not as the first. At the
  // edges, the piece at (1, 2) would look at (2, 0) but column 1 skips that cell, and the piece at
  // (4, 0) has no second cell at (0, 5). For the piece at (2, 5) the lookup would need column 5,
  // which a board of five columns lacks; clamping to column 4 would find the 0 placed at (4, 1).
  const ConsultCase cases[] = {
      {"first cell (r, c-1)", 3, 1, 1, 2, SquareTypes::EMPTY, true},
      {"second cell (r, c+1)", 3, 1, 1, 4, SquareTypes::EMPTY, true},
      {"third cell (r+1, c)", 3, 1, 2, 3, SquareTypes::EMPTY, true},
      {"own left neighbour", 3, 1, 2, 1, SquareTypes::EMPTY, false},
      {"own right neighbour", 3, 1, 4, 1, SquareTypes::EMPTY, false},
      {"own lower neighbour", 3, 1, 3, 2, SquareTypes::EMPTY, false},
      {"first cell must accept pieces", 3, 1, 1, 2, SquareTypes::SOLIDBLOCK, false},
      {"first cell may be wired", 3, 1, 1, 2, SquareTypes::WIREBLOCK, true},
      {"second cell must release pieces", 3, 1, 1, 4, SquareTypes::WIREBLOCK, false},
      {"third cell must release pieces", 3, 1, 2, 3, SquareTypes::WIREBLOCK, false},
      {"second cell may be solid", 3, 1, 1, 4, SquareTypes::SOLIDBLOCK, true},
      {"column 1 skips the first cell", 1, 2, 2, 0, SquareTypes::EMPTY, false},
      {"last column skips the second cell", 4, 0, 0, 5, SquareTypes::EMPTY, false},
      {"last column still has the first", 4, 0, 0, 3, SquareTypes::EMPTY, true},
      {"row past the columns: nothing, not clamped", 2, 5, 4, 1, SquareTypes::EMPTY, false},
  };
  for (const ConsultCase& c : cases) {
    SCOPED_TRACE(c.name);
    PieceBoard board;
    board.BuildEmpty(5, 6);
    board.board().colorLimit = 2;
    board.Put(c.otherCol, c.otherRow, 0);
    // Set after Put, so the cell holds its colour 0 piece whatever type it is then given; only the
    // type can make GenColor ignore it.
    board.At(c.otherCol, c.otherRow).type = c.otherType;
    Item& piece = board.Put(c.col, c.row, 1);
    board.world().random().ScriptInts({1, 0});
    piece.GenColor(-1, false);
    EXPECT_EQ(piece.COLOR, c.excluded ? 1 : 0);
    EXPECT_EQ(SpriteOf(piece), art::PieceSprite(piece.COLOR));
  }
}

TEST(GenColor, APieceMadeOutsideALevelKeepsItsColour) {
  test::TestWorld t;
  // The component is added to a bare object, with no board built and no cell assigned, so its
  // start step has to cope without a level.
  Item& piece = t.Create("Item").AddComponent<Item>();
  piece.COLOR = 2;
  t.RunFrames(1);  // its start chooses a colour
  EXPECT_EQ(piece.COLOR, 2);
}

TEST(GenColor, ExceptColorIsAvoidedWhileAnotherIsAllowed) {
  PieceBoard board;
  board.BuildEmpty(5, 6);
  board.board().colorLimit = 3;
  // Starts as colour 0, which is also a candidate, so a result of 2 can come only from the second
  // candidate and not from a colour left unchanged.
  Item& piece = board.Put(3, 1, 0);
  board.world().random().ScriptInts({1, 1});  // candidates 0 and 2: the second
  piece.GenColor(1, false);
  EXPECT_EQ(piece.COLOR, 2);
}

TEST(GenColor, AllColoursExcludedDrawsFromAllIncludingExceptColor) {
  PieceBoard board;
  board.BuildEmpty(5, 6);
  board.board().colorLimit = 3;
  // These are the three cells consulted for the piece at (3, 1). Together they hold 0, 1 and 2,
  // which is the whole range under a limit of 3, so no candidate is left.
  board.Put(1, 2, 0);
  board.Put(1, 4, 1);
  board.Put(2, 3, 2);
  Item& piece = board.Put(3, 1, 0);
  // With no candidate only the plain draw is taken; a second draw would eat the 0.
  board.world().random().ScriptInts({2, 0});
  piece.GenColor(2, false);
  EXPECT_EQ(piece.COLOR, 2);
  EXPECT_EQ(board.world().random().Range(0, 3), 0);
}

TEST(GenColor, PendingSpecialKindShowsItsSpriteInThePresentColour) {
  struct Case {
    ItemsTypes kind;
    std::string sprite;
  };
  const Case cases[] = {
      {ItemsTypes::VERTICAL_STRIPPED, art::StripedSprite(4, false)},
      {ItemsTypes::HORIZONTAL_STRIPPED, art::StripedSprite(4, true)},
      {ItemsTypes::PACKAGE, art::PackageSprite(4)},
      {ItemsTypes::BOMB, art::kColorBomb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    PieceBoard board;
    board.BuildEmpty(3, 3);
    board.board().colorLimit = 3;
    // Colour 4 lies outside the limit of 3, so no draw could produce it; finding it afterwards
    // proves that the piece kept its colour.
    Item& piece = board.Put(1, 1, 4);
    piece.nextType = c.kind;
    board.world().random().ScriptInts({0, 0});
    piece.GenColor(-1, false);
    EXPECT_EQ(SpriteOf(piece), c.sprite);
    EXPECT_EQ(piece.COLOR, 4);
    // GenColor only shows the pending kind. It must leave nextType set and currentType at NONE,
    // since turning the piece into that kind is a separate step.
    EXPECT_EQ(piece.nextType, c.kind);
    EXPECT_EQ(piece.currentType, ItemsTypes::NONE);
  }
}

// One row of the spawn table. The draws list holds exactly the ingredient draws the case should
// use up, so a wrong number of draws fails the test even when the colour comes out right.
struct SpawnCase {
  const char* name;
  Target target;
  Ingredients slot0, slot1;
  std::vector<int> draws;  // after the two colour draws
  int row;
  bool onlyNONEType;
  int present;  // slot-0 ingredients already on the board
  int expectedColor;
  int expectedSprite;  // ingredient slot, -1 for the plain piece
};

// A 3 x 4 board, two colours, no neighbours: the colour draws give colour 0. The count targets are
// one per slot.
TEST(GenColor, IngredientSpawnNeedsAllSixConditions) {
  // Cases a and b list no draw, because without an ingredient level or a kind in the slot none is
  // taken. Cases d, e and f still list one: the draw is used up although the spawn is refused. In
  // "slot 1 when slot 0 misses" the queue is 0, 0, 7, 0, 29; the 7 misses for slot 0, the next 0
  // hits for slot 1, and the piece becomes 1002.
  const SpawnCase cases[] = {
      {"all hold",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::None,
       {0},
       1,
       false,
       0,
       1001,
       0},
      {"a: not an ingredient level",
       Target::SCORE,
       Ingredients::Ingredient1,
       Ingredients::None,
       {},
       1,
       false,
       0,
       0,
       -1},
      {"b: slot holds no kind",
       Target::INGREDIENT,
       Ingredients::None,
       Ingredients::None,
       {},
       1,
       false,
       0,
       0,
       -1},
      {"c: the draw misses",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::None,
       {1},
       1,
       false,
       0,
       0,
       -1},
      {"d: bottom row",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::None,
       {0},
       3,
       false,
       0,
       0,
       -1},
      {"e: onlyNONEType",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::None,
       {0},
       1,
       true,
       0,
       0,
       -1},
      {"f: enough on the board",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::None,
       {0},
       1,
       false,
       1,
       0,
       -1},
      {"swapped kinds never spawn",
       Target::INGREDIENT,
       Ingredients::Ingredient2,
       Ingredients::Ingredient1,
       {0},
       1,
       false,
       0,
       0,
       -1},
      {"slot 1 when slot 0 misses",
       Target::INGREDIENT,
       Ingredients::Ingredient1,
       Ingredients::Ingredient2,
       {7, 0},
       1,
       false,
       0,
       1002,
       1},
      {"slot 1 alone",
       Target::INGREDIENT,
       Ingredients::None,
       Ingredients::Ingredient2,
       {0},
       1,
       false,
       0,
       1002,
       1},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    PieceBoard board;
    board.BuildEmpty(3, 4);
    LevelManager& level = board.board();
    level.colorLimit = 2;
    level.target = c.target;
    level.ingrTarget = {c.slot0, c.slot1};
    level.ingrCountTarget = {1, 1};
    // Puts down a single ingredient, which already meets the count target of 1. Its colour is 1000
    // plus the kind, and both the colour and currentType are set so that it counts as an
    // ingredient.
    if (c.present > 0) {
      Item& ingredient = board.Put(0, 0, 0);
      ingredient.currentType = ItemsTypes::INGREDIENT;
      ingredient.COLOR = 1000 + static_cast<int>(c.slot0);
    }
    // Starts as colour 1, so an expected colour of 0 shows that the draw really replaced it. Row 3
    // is the bottom of this four-row board, as case d needs.
    Item& piece = board.Put(2, c.row, 1);
    std::vector<int> draws{0, 0};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    draws.push_back(29);  // must stay queued: no further draw
    board.world().random().ScriptInts(draws);
    piece.GenColor(-1, c.onlyNONEType);
    EXPECT_EQ(piece.COLOR, c.expectedColor);
    EXPECT_EQ(piece.currentType, c.expectedSprite < 0 ? ItemsTypes::NONE : ItemsTypes::INGREDIENT);
    EXPECT_EQ(piece.debugType, ItemsTypes::NONE);
    EXPECT_EQ(SpriteOf(piece),
              c.expectedSprite < 0 ? art::PieceSprite(0) : art::IngredientSprite(c.expectedSprite));
    EXPECT_EQ(board.world().random().Range(0, 30), 29);
  }
}

}  // namespace
}  // namespace m3
