#include <gtest/gtest.h>

#include <numeric>

#include "backend/sdl/DrawListCompare.h"

namespace m3 {
namespace {

// An upright draw of a 10 x 10 look, its bounds a pixel wider on each side as placed.
PixelDraw Square(int x, int y) {
  PixelDraw draw;
  draw.look.width = 10;
  draw.look.height = 10;
  draw.x = x;
  draw.y = y;
  draw.color = 0xffffffff;
  draw.bounds = {x - 1, y - 1, 12, 12};
  return draw;
}

int64_t PixelsOf(const std::vector<SDL_Rect>& areas) {
  return std::accumulate(
      areas.begin(), areas.end(), int64_t{0},
      [](int64_t sum, const SDL_Rect& r) { return sum + static_cast<int64_t>(r.w) * r.h; });
}

// A row of four squares, side by side; those at `moved` shift down a pixel.
TEST(DrawListCompareTest, MergesChangedNeighboursInARowButNotThoseTouchingAtACorner) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> before;  // top-left corners
    std::vector<std::pair<int, int>> now;
    size_t areas;
    int64_t pixels;
  };
  const Case cases[] = {
      {"nothing moved", {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}, 0, 0},
      // 12 wide, 13 high (before and after, a pixel apart), merged.
      {"one moved", {{0, 0}, {10, 0}}, {{0, 1}, {10, 0}}, 1, 12 * 13},
      // Side by side: one area 22 wide.
      {"two beside", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, 1, 22 * 13},
      // Corner to corner: two areas, not the 22 x 23 box that would redraw the two between.
      {"two at a corner",
       {{0, 0}, {10, 0}, {0, 10}, {10, 10}},
       {{0, 1}, {10, 0}, {0, 10}, {10, 11}},
       2,
       2 * 12 * 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PixelDraw> before;
    std::vector<PixelDraw> now;
    for (const auto& [x, y] : c.before)
      before.push_back(Square(x, y));
    for (const auto& [x, y] : c.now)
      now.push_back(Square(x, y));
    std::vector<SDL_Rect> areas;
    ChangedAreas(
        now, before, [](PixelDraw&) {}, areas);
    EXPECT_EQ(areas.size(), c.areas);
    EXPECT_EQ(PixelsOf(areas), c.pixels);
  }
}

}  // namespace
}  // namespace m3
