#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace m3 {

// A rectangle in pixels; x, y is the top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect Intersect(const PixelRect& other) const;
};

// A straight-alpha colour, 0..255 a channel.
struct PixelColor {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
};

// Corner radii in pixels, circular.
struct CornerRadii {
  int topLeft = 0;
  int topRight = 0;
  int bottomRight = 0;
  int bottomLeft = 0;
  bool any() const { return topLeft > 0 || topRight > 0 || bottomRight > 0 || bottomLeft > 0; }
};

// Paints anti-aliased shapes, glyph coverage and pictures into an image, inside a stack of clip
// rectangles.
class PixelPainter {
 public:
  explicit PixelPainter(Image& target);

  void PushClip(const PixelRect& clip);
  void PopClip();

  // Blends colour at coverage 0..255 over one pixel, clipped.
  void Blend(int x, int y, PixelColor color, int coverage);
  void FillRect(const PixelRect& rect, PixelColor color);
  void FillRoundedRect(const PixelRect& rect, const CornerRadii& radii, PixelColor color);
  // The band between the outer rounded rectangle and the one inset by width.
  void StrokeRoundedRect(const PixelRect& rect, const CornerRadii& radii, int width,
                         PixelColor color);
  void FillCircle(float centreX, float centreY, float radius, PixelColor color);
  // The picture scaled into rect (bilinear), clipped also to within.
  void DrawImage(const Image& picture, const PixelRect& rect, const PixelRect& within);

 private:
  PixelRect clip() const { return clips_.back(); }

  Image& target_;
  std::vector<PixelRect> clips_;
};

}  // namespace m3
