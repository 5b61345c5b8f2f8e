#include <gtest/gtest.h>

#include "backend/sdl/SpriteOutline.h"

namespace m3 {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

SpriteDraw Square() {
  SpriteDraw draw;
  draw.size = {2, 2};
  return draw;
}

TEST(SpriteOutlineTest, PlacesTheCornersAroundThePivotYDownOnScreen) {
  SpriteDraw draw = Square();
  draw.pivot = {0, 0};  // the lower-left corner sits at the anchor
  SpriteOutline outline;
  BuildSpriteOutline(draw, {100, 100}, {10, 10}, outline);
  ASSERT_EQ(outline.vertices.size(), 4u);
  ExpectNear(outline.vertices[0].position, {100, 100});  // lower left
  ExpectNear(outline.vertices[2].position, {120, 80});   // upper right is up the screen
  ExpectNear(outline.vertices[0].uv, {0, 1});            // the texture's bottom row
  EXPECT_EQ(outline.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(SpriteOutlineTest, TurnsCounterClockwiseAndFlips) {
  SpriteDraw draw = Square();
  draw.rotation = 90;
  draw.flipX = true;
  SpriteOutline outline;
  BuildSpriteOutline(draw, {0, 0}, {1, 1}, outline);
  // The lower-right corner (1, -1) turns to the upper right (1, 1): y -1 on screen.
  ExpectNear(outline.vertices[1].position, {1, -1});
  ExpectNear(outline.vertices[1].uv, {0, 1});  // mirrored: the texture's left edge
}

TEST(SpriteOutlineTest, FillsShowOnlyTheirShare) {
  SpriteDraw draw = Square();
  draw.pivot = {0, 0};
  SpriteOutline outline;

  draw.fill = FillMethod::Horizontal;
  draw.fillAmount = 0.25f;
  BuildSpriteOutline(draw, {0, 0}, {1, 1}, outline);
  ExpectNear(outline.vertices[1].position, {0.5f, 0});
  ExpectNear(outline.vertices[1].uv, {0.25f, 1});

  draw.fill = FillMethod::Radial360;
  draw.fillAmount = 0.25f;  // clockwise from the top to the right edge's middle
  BuildSpriteOutline(draw, {0, 0}, {1, 1}, outline);
  ASSERT_EQ(outline.vertices.size(), 4u);
  ExpectNear(outline.vertices[0].position, {1, -1});  // the centre
  ExpectNear(outline.vertices[1].position, {1, -2});  // top middle
  ExpectNear(outline.vertices[2].position, {2, -2});  // the upper-right corner
  ExpectNear(outline.vertices[3].position, {2, -1});  // right middle
  EXPECT_EQ(outline.indices.size(), 6u);

  draw.fillAmount = 0;
  BuildSpriteOutline(draw, {0, 0}, {1, 1}, outline);
  EXPECT_TRUE(outline.indices.empty());
}

}  // namespace
}  // namespace m3
