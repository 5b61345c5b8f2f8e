#include <gtest/gtest.h>

#include <array>

#include "backend/sdl/SpriteResample.h"

namespace m3 {
namespace {

using Pixel = std::array<int, 4>;

Pixel At(const Image& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Set(Image& image, int x, int y, Pixel pixel) {
  uint8_t* p = image.At(x, y);
  for (int c = 0; c < 4; ++c)
    p[c] = static_cast<uint8_t>(pixel[c]);
}

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Red on the left half, blue on the right.
Image RedBlue(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      Set(image, x, y, x < width / 2 ? kRed : kBlue);
  return image;
}

TEST(SpriteResampleTest, AnUntransformedLookIsAnExactCopy) {
  Image source(3, 2);
  Set(source, 0, 0, {10, 20, 30, 255});
  Set(source, 2, 1, {200, 100, 50, 128});
  const Image copy = ResampleSprite(source, {3, 2, 0, false, false});
  ASSERT_EQ(copy.width, 3);
  ASSERT_EQ(copy.height, 2);
  EXPECT_EQ(copy.rgba, source.rgba);
}

TEST(SpriteResampleTest, TurnsCounterClockwiseAndMirrors) {
  const Image source = RedBlue(4, 2);
  // A quarter turn counter-clockwise on screen brings the right (blue) end to the top.
  const Image turned = ResampleSprite(source, {4, 2, 90, false, false});
  ASSERT_EQ(turned.width, 2);
  ASSERT_EQ(turned.height, 4);
  EXPECT_EQ(At(turned, 0, 0), kBlue);
  EXPECT_EQ(At(turned, 1, 3), kRed);

  const Image mirrored = ResampleSprite(source, {4, 2, 0, true, false});
  EXPECT_EQ(At(mirrored, 0, 0), kBlue);
  EXPECT_EQ(At(mirrored, 3, 1), kRed);
}

TEST(SpriteResampleTest, SmoothsAnOddAngleWithinAMarginAndKeepsTheCentre) {
  const Image source = RedBlue(20, 20);
  const Image turned = ResampleSprite(source, {20, 20, 45, false, false});
  // 20 * sqrt(2) = 28.3 across, and a margin for the smoothed edge.
  EXPECT_EQ(turned.width, 31);
  EXPECT_EQ(turned.height, 31);
  EXPECT_EQ(At(turned, 0, 0)[3], 0);
  EXPECT_EQ(At(turned, 15, 15)[3], 255);
  // Partly covered pixels along the edge.
  int partial = 0;
  for (int x = 0; x < turned.width; ++x) {
    const int alpha = At(turned, x, 15)[3];
    partial += alpha > 0 && alpha < 255;
  }
  EXPECT_GE(partial, 2);
}

TEST(SpriteResampleTest, TransparentPixelsLendNoColourToTheEdge) {
  Image source(2, 1);
  Set(source, 0, 0, kRed);
  Set(source, 1, 0, {0, 255, 0, 0});  // invisible green
  const Image wide = ResampleSprite(source, {8, 1, 0, false, false});
  for (int x = 0; x < wide.width; ++x) {
    const Pixel pixel = At(wide, x, 0);
    if (pixel[3] > 0) {
      EXPECT_EQ(pixel, (Pixel{255, 0, 0, pixel[3]})) << "at " << x;
    }
  }
  EXPECT_EQ(At(wide, 0, 0), kRed);  // an opaque border stays opaque up to the edge
  EXPECT_EQ(At(wide, 7, 0)[3], 0);
  EXPECT_GT(At(wide, 3, 0)[3], 0);
  EXPECT_LT(At(wide, 3, 0)[3], 255);
}

TEST(SpriteResampleTest, AMuchSmallerLookAveragesEverySourcePixel) {
  // A fine checker of red and blue shrinks to an even mix, not to one of the two.
  Image source(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      Set(source, x, y, (x + y) % 2 ? kRed : kBlue);
  const Image small = ResampleSprite(source, {2, 2, 0, false, false});
  const Pixel pixel = At(small, 0, 0);
  EXPECT_NEAR(pixel[0], 128, 2);
  EXPECT_NEAR(pixel[2], 128, 2);
}

}  // namespace
}  // namespace m3
