#include <gtest/gtest.h>

#include "backend/sdl/GameArea.h"

namespace m3 {
namespace {

TEST(GameAreaTest, KeepsThePortraitAspectWithBarsOnTheOtherSides) {
  struct Case {
    int width;
    int height;
    GameArea area;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // the game's own size
      {1080, 1920, {0, 0, 1080, 1920}},  // the same aspect, larger
      {800, 600, {231, 0, 338, 600}},    // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // taller than the game: bars above and below
      {541, 960, {0, 0, 540, 960}},      // an odd pixel left over goes to the right bar
      {0, 960, {}},                      // a window with no area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(FitGameArea(c.width, c.height), c.area);
  }
}

TEST(GameAreaTest, MapsPointerPositionsIntoTheGameArea) {
  struct Case {
    Vector2 points;
    Vector2 pixels;
    Vector2 window;
    Vector2 game;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}, {270, 480}, {270, 480}},
      // High DPI: two pixels a point.
      {{540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
      // Pillar-boxed: the bar's width comes off; a point in the bar falls outside the area.
      {{800, 600}, {800, 600}, {400, 300}, {169, 300}},
      {{800, 600}, {800, 600}, {10, 10}, {-221, 10}},
      // Both at once.
      {{800, 600}, {1600, 1200}, {400, 300}, {338, 600}},
  };
  for (const Case& c : cases) {
    const GameArea area = FitGameArea(static_cast<int>(c.pixels.x), static_cast<int>(c.pixels.y));
    const Vector2 game = WindowToGameArea(c.window, c.points, c.pixels, area);
    EXPECT_FLOAT_EQ(game.x, c.game.x);
    EXPECT_FLOAT_EQ(game.y, c.game.y);
  }
}

}  // namespace
}  // namespace m3
