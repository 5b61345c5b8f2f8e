/*
 * Builds boards from short level texts and checks what construction makes of them. Two-digit
 * tokens become cells with a kind, stacked layer objects and a place on the grid, and the bottom
 * row is also recorded for the rockets. Further tests follow the whole board as it slides into
 * view and sends its end event, and compare the order in which cells are offered for refilling.
 * Cells are addressed column first, then row, with row 0 at the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::TestBoard;

// The renderer is dereferenced without a check, so this may be used only on objects that have one,
// as the cells and their layers do.
const SpriteRenderer& RendererOf(const GameObject& object) {
  return *object.GetComponent<SpriteRenderer>();
}

TEST(GenerateLevel, AlternatesCellColoursInCreationOrderAcrossRows) {
  // The widths 9 and 8 differ in parity. With 9 columns the second row starts at index 9, which is
  // dark, and a checkerboard results; with 8 it starts at index 8, which is light again, so the
  // colours form vertical stripes.
  for (const char* row : {"10 10 10 10 10 10 10 10 10", "10 10 10 10 10 10 10 10"}) {
    TestBoard board;
    board.Build(LevelText({row, row, row}));
    const int cols = board.board().maxCols;
    SCOPED_TRACE(cols);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < cols; ++c) {
        const bool second = (r * cols + c) % 2 == 1;
        EXPECT_EQ(RendererOf(board.At(c, r).gameObject()).spriteName(),
                  second ? art::kCellDark : art::kCellLight)
            << c << "," << r;
      }
    }
  }
}

TEST(GenerateLevel, CellsSitOnTheGridUnderTheBoardRoot) {
  TestBoard board;
  board.Build(LevelText({"10 10 10", "10 10 10"}));
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      const GameObject& cell = board.At(c, r).gameObject();
      EXPECT_EQ(cell.parent(), &board.root());
      EXPECT_NEAR(cell.transform().localPosition().x, c * 1.2f, 1e-5);
      // Rows go downwards, so y falls as the row number grows: the cell in column 2, row 1 sits at
      // (2.4, -1.2).
      EXPECT_NEAR(cell.transform().localPosition().y, -r * 1.2f, 1e-5);
      EXPECT_EQ(cell.transform().localPosition().z, 0);
      EXPECT_EQ(cell.transform().localScale().x, art::kCellScale);
    }
  }
}

// What one child object of a cell should look like. The depth is relative to the cell, and a more
// negative value belongs to an obstacle lying over the block layers.
struct Layer {
  std::string sprite;
  int sortingOrder;
  float z;
};

struct CellCase {
  const char* token;
  SquareTypes type;
  std::vector<Layer> layers;  // bottom first
  // False for the tokens that start with 0, where the cell object exists but is not drawn.
  bool cellShown = true;
};

TEST(CreateSquare, EachDigitBuildsItsKindAndLayers) {
  const Layer block{art::kBlockLayer, 0, -0.01f};
  const Layer upper{art::kBlockLayerDouble, 1, -0.01f};
  const Layer wire{art::kWireBlock, 3, -0.5f};
  const Layer solid{art::kSolidBlock, 3, -0.5f};
  const Layer undestroyable{art::kUndestroyableBlock, 3, -0.5f};
  const Layer thriving{art::kThrivingBlock, 3, -0.5f};
  // The first digit gives the base and the second the obstacle. In 24 both leave a layer and the
  // obstacle decides the kind, while in 03 the missing base wins and the obstacle is dropped.
  // Digits without a kind of their own, as in 94 and 11, leave a plain cell.
  const CellCase cases[] = {
      {"00", SquareTypes::NONE, {}, false},
      {"03", SquareTypes::NONE, {}, false},
      {"10", SquareTypes::EMPTY, {}},
      {"20", SquareTypes::BLOCK, {block}},
      {"50", SquareTypes::BLOCK, {block, upper}},
      {"13", SquareTypes::WIREBLOCK, {wire}},
      {"14", SquareTypes::SOLIDBLOCK, {solid}},
      {"16", SquareTypes::UNDESTROYABLE, {undestroyable}},
      {"17", SquareTypes::THRIVING, {thriving}},
      {"24", SquareTypes::SOLIDBLOCK, {block, solid}},
      {"53", SquareTypes::WIREBLOCK, {block, upper, wire}},
      {"94", SquareTypes::EMPTY, {}},
      {"11", SquareTypes::EMPTY, {}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.token);
    TestBoard board;
    board.Build(LevelText({c.token}));
    const Square& square = board.At(0, 0);
    EXPECT_EQ(square.type, c.type);
    EXPECT_EQ(RendererOf(square.gameObject()).enabled, c.cellShown);
    // Has to stop the test on a mismatch, since the loop below indexes the cell's layers by the
    // expected count.
    ASSERT_EQ(square.block.size(), c.layers.size());
    // Compared as well as the list, so that a child created but not recorded as a layer would be
    // noticed.
    EXPECT_EQ(square.gameObject().childCount(), static_cast<int>(c.layers.size()));
    for (size_t i = 0; i < c.layers.size(); ++i) {
      const GameObject& layer = *square.block[i];
      EXPECT_EQ(layer.parent(), &square.gameObject());
      EXPECT_EQ(RendererOf(layer).spriteName(), c.layers[i].sprite);
      EXPECT_EQ(RendererOf(layer).sortingOrder, c.layers[i].sortingOrder);
      EXPECT_EQ(layer.transform().localPosition(), (Vector3{0, 0, c.layers[i].z}));
      // Exact comparison works because both numbers are copies of the same constant. It picks out
      // the block layers, whose object name is checked, from the obstacles at -0.5.
      const bool blockLayer = c.layers[i].z == block.z;
      if (blockLayer) {
        EXPECT_EQ(layer.name(), "Block(Clone)");
      }
    }
  }
}

// The checker judges a grid by the kinds BuiltKind says the cells get; they must be the kinds
// construction gives them, for every pair of digits (row: base digit, column: obstacle digit).
TEST(CreateSquare, BuildsTheKindEveryTokenIsCheckedFor) {
  // Writes all 100 digit pairs into one board, the base as the row and the obstacle as the column,
  // so the token 53 ends up in column 3 of row 5.
  std::string text = "SIZE 10/10\n";
  for (int base = 0; base < 10; ++base) {
    for (int obstacle = 0; obstacle < 10; ++obstacle) {
      if (obstacle > 0) text += ' ';
      text += static_cast<char>('0' + base);
      text += static_cast<char>('0' + obstacle);
    }
    text += '\n';
  }
  TestBoard board;
  board.Build(text);
  for (int base = 0; base < 10; ++base) {
    for (int obstacle = 0; obstacle < 10; ++obstacle) {
      const SquareBlocks cell{static_cast<SquareTypes>(base), static_cast<SquareTypes>(obstacle)};
      const Square& square = board.At(obstacle, base);
      EXPECT_EQ(square.type, BuiltKind(cell)) << base << obstacle;
      // Whether pieces may enter is compared too, because the checker relies on that answer as
      // well as on the kind.
      EXPECT_EQ(square.CanGoInto(), TakesPieces(BuiltKind(cell))) << base << obstacle;
    }
  }
}

TEST(CreateSquare, BottomRowCellsAreKeptForTheRockets) {
  TestBoard board;
  // The hole in the bottom row matters: it must still get a position and an entry, or the later
  // columns would shift by one.
  board.Build(LevelText({"10 10 10", "10 00 10"}));
  LevelManager& manager = board.board();
  EXPECT_EQ(manager.counterX, 3);
  ASSERT_EQ(manager.rocketXPos.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(manager.rocketXPos[c], c * 1.2f, 1e-5);
    EXPECT_EQ(manager.LastRaw[c].get(), &board.At(c, 1).gameObject());
  }
  // The height is one unit above the bottom row's cells: with the second row at -1.2 it comes to
  // -0.2.
  EXPECT_NEAR(manager.rocketYPos, -1.2f + 1, 1e-5);
}

TEST(CreateObstacles, AGivenKindIsPlacedWhateverTheFileSays) {
  TestBoard board;
  board.Build(LevelText({"13"}));
  Square& square = board.At(0, 0);
  // The text has already put a wire block here. The explicit kind replaces the cell's type but
  // adds its layer on top of the wire's, which is why two layers are expected.
  board.board().CreateObstacles(0, 0, square.gameObject(), SquareTypes::SOLIDBLOCK);
  EXPECT_EQ(square.type, SquareTypes::SOLIDBLOCK);
  ASSERT_EQ(square.block.size(), 2u);
  EXPECT_EQ(RendererOf(*square.block.back()).spriteName(), art::kSolidBlock);
}

// Answers the slide-in's end event, which the level's state machine will take.
class EndListener : public Component {};

TEST(AnimateField, SlidesInFromTheRightOvershootsAndRestsThenSendsItsEndEvent) {
  TestBoard board;
  const std::string row = "10 10 10 10 10 10 10";
  const std::string_view r = row;
  board.Build(LevelText({r, r, r, r, r, r, r, r, r}));
  int ends = 0;
  // Registered on the board's root, the object that carries the animation, since that is where its
  // end event is delivered.
  board.root().AddComponent<EndListener>().RegisterOperation("EndAnimGamField", [&] { ++ends; });

  // For 7 columns and 9 rows the board rests at about x = -2.595, y = 1.273. It starts near x =
  // 12.455, and its height does not change on the way.
  const float restX = -7 / 2.75f - 0.05f;
  const float y = 9 / 2.75f - 2;
  const Vector3 start = board.root().transform().localPosition();
  EXPECT_NEAR(start.x, -7 / 2.75f + 15, 1e-4);
  EXPECT_NEAR(start.y, y, 1e-4);
  EXPECT_TRUE(board.root().GetComponent<Animation>()->IsPlaying("appear"));

  float leftmost = start.x;
  // The condition also serves as a probe: it notes the smallest x at every check. The overshoot
  // reaches about -2.745, 0.15 past the resting place, and is over before the slide ends, so a
  // look at the end would miss it.
  board.test().RunUntil([&] {
    leftmost = std::min(leftmost, board.root().transform().localPosition().x);
    return board.world().time().time >= 0.95;
  });
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(leftmost, -7 / 2.75f - 0.2f, 0.01);
  // Crosses from 0.95 s to about 1.05 s, the interval in which the event must arrive.
  board.test().RunFor(0.1);
  EXPECT_EQ(ends, 1);
  const Vector3 rest = board.root().transform().localPosition();
  EXPECT_NEAR(rest.x, restX, 1e-4);
  EXPECT_NEAR(rest.y, y, 1e-4);
  // A further second shows that the event is sent once and not repeated while the board rests.
  board.test().RunFor(1);
  EXPECT_EQ(ends, 1);
}

TEST(SquaresToFill, RefillSkipsHolesObstaclesAndCellsUnderSolidBlocksWhenFalling) {
  TestBoard board;
  // The solid block is at the top of the middle column, the hole in the middle of the last column
  // and the wire block below that hole.
  board.Build(LevelText({
      "10 14 10",
      "10 10 00",
      "10 10 13",
  }));
  // Builds the expected list in the given order, because the vectors are compared element by
  // element: columns from left to right, and within a column from the bottom up.
  const auto cells = [&](std::initializer_list<std::pair<int, int>> positions) {
    std::vector<Square*> squares;
    for (const auto& [c, r] : positions)
      squares.push_back(&board.At(c, r));
    return squares;
  };
  EXPECT_EQ(board.board().SquaresToFill(false),
            cells({{0, 2}, {0, 1}, {0, 0}, {1, 2}, {1, 1}, {2, 2}, {2, 0}}));
  // When falling counts, the two cells beneath the solid block drop out because nothing can reach
  // them from above. The wire cell stays in the list, since a hole above it does not stop pieces.
  EXPECT_EQ(board.board().SquaresToFill(true), cells({{0, 2}, {0, 1}, {0, 0}, {2, 2}, {2, 0}}));
}

}  // namespace
}  // namespace m3
