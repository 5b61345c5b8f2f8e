/*
 * Checks the outline sprites that a built board puts around its cells and holes. Each test builds
 * a board from rows of two-digit tokens, picks a square by column and row, and turns that square's
 * outline children into Piece values through OutlineOf. Those lists are compared whole, so the
 * sprite, rotation, offset, number and order of the pieces all count. Row 0 is the top row and
 * positive y points up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::TestBoard;

struct Piece {
  std::string sprite;
  float rotation;
  Vector2 position;

  // Rotation is compared exactly, so -90 and 270 are different values here although they turn a
  // sprite the same way. Only the offsets get a tolerance.
  friend bool operator==(const Piece& a, const Piece& b) {
    return a.sprite == b.sprite && a.rotation == b.rotation &&
           std::abs(a.position.x - b.position.x) < 1e-5f &&
           std::abs(a.position.y - b.position.y) < 1e-5f;
  }
  friend std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << p.sprite << " " << p.rotation << " (" << p.position.x << ", " << p.position.y
               << ")";
  }
};

const std::string kEdge = art::kOutlineEdge;
const std::string kInner = art::kOutlineInnerCorner;
const std::string kOuter = art::kOutlineOuterCorner;

// Keeps the order in which the square stores its children, so expected lists must name the pieces
// in that order. A square without outline children gives an empty list.
std::vector<Piece> OutlineOf(const Square& square) {
  std::vector<Piece> pieces;
  for (const GameObject* child : square.gameObject().children()) {
    if (child->name() != "outline") continue;
    const auto* renderer = child->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sortingOrder, 1);
    pieces.push_back({renderer->spriteName(), child->transform().localRotation(),
                      child->transform().localPosition().xy()});
  }
  return pieces;
}

TEST(GenerateOutline, EdgesOfTheBoardAndTwoPiecesOnEachCorner) {
  TestBoard board;
  board.Build(LevelText({"10 10 10", "10 10 10", "10 10 10"}), true);
  // Corners sit 0.015 off the centre on both axes and edges 0.425 off on one, with the sign
  // pointing outwards: cell 0,0 is top left, so its corners are at (-0.015, 0.015).
  const float c = 0.015f;
  const float e = 0.425f;
  struct Case {
    int col, row;
    std::vector<Piece> pieces;
  };
  const Case cases[] = {
      {0, 0, {{kOuter, 180, {-c, c}}, {kOuter, 180, {-c, c}}}},
      {2, 0, {{kOuter, 90, {c, c}}, {kOuter, 90, {c, c}}}},
      {0, 2, {{kOuter, -90, {-c, -c}}, {kOuter, -90, {-c, -c}}}},
      {2, 2, {{kOuter, 0, {c, -c}}, {kOuter, 0, {c, -c}}}},
      {0, 1, {{kEdge, 0, {-e, 0}}}},
      {1, 2, {{kEdge, 90, {0, -e}}}},
      {2, 1, {{kEdge, 180, {e, 0}}}},
      {1, 0, {{kEdge, 270, {0, e}}}},
      {1, 1, {}},
  };
  for (const Case& cell : cases) {
    SCOPED_TRACE(testing::Message() << cell.col << "," << cell.row);
    EXPECT_EQ(OutlineOf(board.At(cell.col, cell.row)), cell.pieces);
  }
}

TEST(GenerateOutline, HolesGetStraightEdgesOrInnerCornersOnly) {
  TestBoard board;
  board.Build(LevelText({
                  "10 10 10 10 10",
                  "10 10 10 10 10",
                  "10 00 00 00 10",
                  "10 10 10 10 10",
                  "10 10 10 10 10",
              }),
              true);
  const float h = 0.395f;
  // Cells above and below only: straight edges.
  EXPECT_EQ(OutlineOf(board.At(2, 2)),
            (std::vector<Piece>{{kEdge, 90, {0, h}}, {kEdge, 90, {0, -h}}}));
  // Left and up, then left and down: corners, and no edge although three sides are cells.
  EXPECT_EQ(OutlineOf(board.At(1, 2)),
            (std::vector<Piece>{{kInner, 0, {0, 0}}, {kInner, 90, {0, 0}}}));
  EXPECT_EQ(OutlineOf(board.At(3, 2)),
            (std::vector<Piece>{{kInner, 180, {0, 0}}, {kInner, 270, {0, 0}}}));
}

TEST(GenerateOutline, HoleOpenToTheLeftAndDownGetsItsCornerAndNoEdges) {
  TestBoard board;
  board.Build(LevelText({
                  "10 10 10 10",
                  "10 10 00 10",
                  "10 10 00 00",
                  "10 10 10 10",
              }),
              true);
  // Cells lie to the left and below, holes above and to the right, so only the left-and-down pair
  // applies: one inner corner, turned by 90.
  EXPECT_EQ(OutlineOf(board.At(2, 2)), (std::vector<Piece>{{kInner, 90, {0, 0}}}));
}

TEST(GenerateOutline, InnerCellsCloseOuterCornersTowardsHoles) {
  TestBoard board;
  board.Build(LevelText({
                  "10 10 10 10 10",
                  "10 00 00 10 10",
                  "10 00 10 10 10",
                  "10 10 10 10 10",
                  "10 10 10 10 10",
              }),
              true);
  const float c = 0.015f;
  // The squares to the left, above and diagonally between them are all holes. That gives one outer
  // corner, not the two that a corner cell of the board gets.
  EXPECT_EQ(OutlineOf(board.At(2, 2)), (std::vector<Piece>{{kOuter, 180, {-c, c}}}));
  EXPECT_TRUE(OutlineOf(board.At(3, 2)).empty());  // the hole is only beside it
  EXPECT_EQ(OutlineOf(board.At(1, 1)), (std::vector<Piece>{{kInner, 0, {0, 0}}}));
}

}  // namespace
}  // namespace m3
