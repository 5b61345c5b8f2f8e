#pragma once

#include <vector>

#include "art/Paint.h"
#include "art/Shape.h"
#include "platform/render/Image.h"

namespace m3::art {

enum class Blend {
  Over,   // paint on top
  Atop,   // paint on top, only where the canvas is already covered (gloss, stripes)
  Erase,  // cut away what is there
};

// Pixels being painted: premultiplied float RGBA, drawn in units through a view (where unit
// (0, 0) sits and how many pixels make one unit; y grows downwards).
class Canvas {
 public:
  // While one lives, the canvases made on its thread keep their size and paint nothing: for
  // runs that draw nothing but lay out by the sprites' sizes.
  class SizesOnly {
   public:
    SizesOnly();
    ~SizesOnly();
    SizesOnly(const SizesOnly&) = delete;
    SizesOnly& operator=(const SizesOnly&) = delete;

   private:
    bool before_;
  };

  Canvas(int width, int height);

  // Unit (0, 0) at `origin` (pixels from the top left), `pixelsPerUnit` pixels to a unit.
  void SetView(Vector2 origin, float pixelsPerUnit);
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Anti-aliased over one pixel; `softness` (units) widens the edge into a blur for shadows and
  // glows.
  void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over, float softness = 0);
  // The same shape sampled once at every pixel of the canvas near it, so that a shape built of
  // many parts costs one lookup a pixel in the layers drawn from it.
  Shape Baked(const Shape& shape) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // Of a canvas made under SizesOnly: the size, without pixels.
  Image ToImage() const;

 private:
  // The pixels that `box` (units, grown by `margin` pixels) touches, clipped to the canvas.
  struct PixelSpan {
    int x0, y0, x1, y1;
  };
  PixelSpan Span(const Box& box, float margin) const;
  struct FillJob {
    const Shape& shape;
    const Paint& paint;
    Blend blend;
    float ramp;
    bool soft;
    PixelSpan span;
  };
  void FillTile(const FillJob& job, int left, int top, int size);
  Vector2 UnitAt(int x, int y) const;

  int width_;
  int height_;
  bool painting_;
  Vector2 origin_;
  float pixelsPerUnit_ = 1;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace m3::art
