/*
 * Turns distance-function shapes into anti-aliased pixels and finally into a byte image. Fill
 * finds the pixels a shape can touch and passes them in tiles to FillTile, which settles whole
 * tiles where it can and otherwise splits them down to pixels; Compose blends each result. The
 * view has to be set before Fill or Baked, since both convert through it and later changes do not
 * move what is already painted. The sizes-only flag is read once, in the constructor, so a canvas
 * keeps its mode for life.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace m3::art {
namespace {

// Halving must stay exact down to 1. A size of 5 would split into tiles of 2 starting at 0, 2 and
// 4, and the last would spill into its neighbour and blend those pixels twice.
constexpr int kTile = 16;  // a power of two

// The incoming colour is not premultiplied but the pixel is, so the colour is multiplied by its
// alpha here. White at half alpha over a clear pixel stores 0.5 in all four channels.
void Compose(float* pixel, Color color, float cover, Blend blend) {
  const float alpha = color.a * cover;
  switch (blend) {
    case Blend::Over:
      pixel[0] = color.r * alpha + pixel[0] * (1 - alpha);
      pixel[1] = color.g * alpha + pixel[1] * (1 - alpha);
      pixel[2] = color.b * alpha + pixel[2] * (1 - alpha);
      pixel[3] = alpha + pixel[3] * (1 - alpha);
      break;
    // Colour is weighted by the alpha already there, and that alpha is left unchanged, so the
    // silhouette cannot grow.
    case Blend::Atop:
      pixel[0] = color.r * alpha * pixel[3] + pixel[0] * (1 - alpha);
      pixel[1] = color.g * alpha * pixel[3] + pixel[1] * (1 - alpha);
      pixel[2] = color.b * alpha * pixel[3] + pixel[2] * (1 - alpha);
      break;
    // All four channels shrink together, which keeps the pixel premultiplied. Only the paint's
    // alpha matters here.
    case Blend::Erase:
      for (int c = 0; c < 4; ++c)
        pixel[c] *= 1 - alpha;
      break;
  }
}

// Adding a half makes the truncating cast round: 0.5 becomes 128, and 1 still gives 255.
uint8_t Byte(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// Set by Canvas::SizesOnly.
thread_local bool tSizesOnly = false;

}  // namespace

// The earlier value is kept so that scopes can nest: when an inner one ends, an outer one stays in
// force.
Canvas::SizesOnly::SizesOnly() : before_(tSizesOnly) {
  tSizesOnly = true;
}

Canvas::SizesOnly::~SizesOnly() {
  tSizesOnly = before_;
}

// The pixel buffer depends on painting_, which is declared before it and so is initialised first.
// The cast to size_t comes before the multiplications, so large canvases do not overflow int.
// Until SetView is called, the origin is the middle and a unit is one pixel.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      painting_(!tSizesOnly),
      origin_{width / 2.0f, height / 2.0f},
      pixels_(painting_ ? static_cast<size_t>(width) * height * 4 : 0, 0.0f) {}

void Canvas::SetView(Vector2 origin, float pixelsPerUnit) {
  origin_ = origin;
  pixelsPerUnit_ = pixelsPerUnit;
}

Canvas::PixelSpan Canvas::Span(const Box& box, float margin) const {
  const Box grown = box.Grown(margin / pixelsPerUnit_);
  return {
      std::max(0, static_cast<int>(std::floor(origin_.x + grown.min.x * pixelsPerUnit_))),
      std::max(0, static_cast<int>(std::floor(origin_.y + grown.min.y * pixelsPerUnit_))),
      std::min(width_, static_cast<int>(std::ceil(origin_.x + grown.max.x * pixelsPerUnit_)) + 1),
      std::min(height_, static_cast<int>(std::ceil(origin_.y + grown.max.y * pixelsPerUnit_)) + 1),
  };
}

Vector2 Canvas::UnitAt(int x, int y) const {
  return {(x + 0.5f - origin_.x) / pixelsPerUnit_, (y + 0.5f - origin_.y) / pixelsPerUnit_};
}

Shape Canvas::Baked(const Shape& shape) const {
  if (!painting_) return shape;
  // Far enough out for the softest shadow drawn from a baked shape.
  const PixelSpan span = Span(shape.bounds(), 0.25f * pixelsPerUnit_ + 2);
  const int columns = span.x1 - span.x0;
  const int rows = span.y1 - span.y0;
  // Interpolation needs at least two samples each way. This also turns back empty spans before a
  // negative count could reach the allocation.
  if (columns < 2 || rows < 2) return shape;
  auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(columns) * rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      (*samples)[static_cast<size_t>(y) * columns + x] = shape(UnitAt(span.x0 + x, span.y0 + y));
    }
  }
  const Vector2 origin = origin_;
  const float scale = pixelsPerUnit_;
  // The closure owns a copy of the original shape and shares the samples, so the result stays
  // usable after this canvas is gone or its view has changed.
  return Shape(
      [=](Vector2 p) {
        const float fx = origin.x + p.x * scale - 0.5f - span.x0;
        const float fy = origin.y + p.y * scale - 0.5f - span.y0;
        // Points outside the grid fall back to the exact shape. The last column and row are
        // excluded because the lookup also reads the next sample in each direction, and negatives
        // are caught before the cast, which would round them up to 0.
        if (fx < 0 || fy < 0 || fx >= columns - 1 || fy >= rows - 1) return shape(p);
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const float tx = fx - ix;
        const float ty = fy - iy;
        const float* row = &(*samples)[static_cast<size_t>(iy) * columns + ix];
        // Blends along x in two rows, then between them along y. At a pixel's centre both
        // fractions are 0 and the stored sample comes back.
        const float top = row[0] + (row[1] - row[0]) * tx;
        const float bottom = row[columns] + (row[columns + 1] - row[columns]) * tx;
        return top + (bottom - top) * ty;
      },
      shape.bounds());
}

void Canvas::Fill(const Shape& shape, const Paint& paint, Blend blend, float softness) {
  if (!painting_) return;
  // A softness of 0.5 at 64 pixels to a unit gives a ramp of 33 pixels, half of it on each side of
  // the outline.
  const float ramp = 1 + softness * pixelsPerUnit_;  // pixels from clear to covered
  const FillJob job{shape, paint, blend, ramp, softness > 0, Span(shape.bounds(), ramp)};
  for (int y = job.span.y0; y < job.span.y1; y += kTile) {
    for (int x = job.span.x0; x < job.span.x1; x += kTile)
      FillTile(job, x, y, kTile);
  }
}

// A tile whose centre lies far enough from the outline is wholly outside (skipped) or wholly
// inside (no distance needed a pixel); the distances are never larger than the true ones. Tiles
// the outline may cross are split down to single pixels.
void Canvas::FillTile(const FillJob& job, int left, int top, int size) {
  const PixelSpan tile{left, top, std::min(left + size, job.span.x1),
                       std::min(top + size, job.span.y1)};
  if (size > 1) {
    // UnitAt gives the centre of the first pixel, so the middle of a 16-pixel tile is 7.5 pixels
    // further on.
    const Vector2 middle =
        UnitAt(left, top) + Vector2{size - 1.0f, size - 1.0f} / (2 * pixelsPerUnit_);
    const float distance = job.shape(middle) * pixelsPerUnit_;
    // Half the tile's diagonal, half the ramp and some slack. For 16 pixels and a ramp of 1 this
    // is about 12.3; nearer than that, some pixel might be partly covered.
    const float reach = size * 0.7072f + job.ramp / 2 + 0.5f;
    if (distance > reach) return;
    if (distance < -reach) {
      for (int y = tile.y0; y < tile.y1; ++y) {
        float* pixel = &pixels_[(static_cast<size_t>(y) * width_ + tile.x0) * 4];
        for (int x = tile.x0; x < tile.x1; ++x, pixel += 4) {
          // Atop and Erase change nothing on an empty pixel, so the paint need not be evaluated.
          if (job.blend != Blend::Over && pixel[3] <= 0) continue;
          Compose(pixel, job.paint.At(UnitAt(x, y)), 1, job.blend);
        }
      }
      return;
    }
    const int half = size / 2;
    for (int y = tile.y0; y < tile.y1; y += half) {
      for (int x = tile.x0; x < tile.x1; x += half)
        FillTile(job, x, y, half);
    }
    return;
  }
  float* pixel = &pixels_[(static_cast<size_t>(top) * width_ + left) * 4];
  if (job.blend != Blend::Over && pixel[3] <= 0) return;
  const Vector2 point = UnitAt(left, top);
  // The outline itself gets half cover, reaching 1 or 0 half a ramp inside or outside. With a ramp
  // of 4, a pixel 1 outside gets 0.25, which the soft curve below lowers to about 0.16.
  float cover = std::clamp(0.5f - job.shape(point) * pixelsPerUnit_ / job.ramp, 0.0f, 1.0f);
  if (job.soft) cover = cover * cover * (3 - 2 * cover);
  if (cover > 0) Compose(pixel, job.paint.At(point), cover, job.blend);
}

Image Canvas::ToImage() const {
  if (!painting_) {
    Image size;
    size.width = width_;
    size.height = height_;
    return size;
  }
  Image image(width_, height_);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // The image stores plain colour, so the premultiplication is divided out: 0.25 at alpha 0.5
    // becomes 0.5. Clear pixels are skipped to avoid dividing by zero.
    const float alpha = std::clamp(pixels_[i + 3], 0.0f, 1.0f);
    if (alpha <= 0) continue;
    for (int c = 0; c < 3; ++c)
      image.rgba[i + c] = Byte(pixels_[i + c] / alpha);
    image.rgba[i + 3] = Byte(alpha);
  }
  return image;
}

}  // namespace m3::art
