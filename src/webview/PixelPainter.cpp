/*
 * Draws shapes and pictures by asking, for each pixel, how much of it is covered, and handing that
 * to Blend, the one place that writes to the target. Each drawing method first cuts its rectangle
 * to the clip on top of the stack, which keeps the loops short, but measures coverage against the
 * uncut shape. Clips only narrow as they are pushed, and the bottom one is the whole image, so a
 * pixel that passes Blend's test lies inside the target.
 */
#include "webview/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace m3 {
namespace {

// How much of the pixel centred at (px, py) lies inside the rounded rectangle, 0..1.
float RoundedCoverage(float px, float py, const PixelRect& rect, const CornerRadii& radii) {
  const float left = static_cast<float>(rect.x);
  const float top = static_cast<float>(rect.y);
  const float right = static_cast<float>(rect.right());
  const float bottom = static_cast<float>(rect.bottom());
  // The distance to the nearest side plus half a pixel. A pixel just inside a side has its centre
  // 0.5 from it and gets 1, so straight sides on whole pixels stay sharp.
  const float edge = std::min({px - left, right - px, py - top, bottom - py}) + 0.5f;
  if (edge <= 0) return 0;
  float coverage = std::min(edge, 1.0f);
  // Acts only on pixels between the corner and its circle's centre; elsewhere the straight sides
  // decide. With radius 4 at (0, 0), the pixel centred at (0.5, 0.5) is 4.95 from (4, 4) and gets
  // 0, while (1.5, 0.5) is 4.30 away and gets about 0.2.
  const auto corner = [&](int radius, float cx, float cy, bool inX, bool inY) {
    if (radius <= 0 || !inX || !inY) return;
    const float distance = std::hypot(px - cx, py - cy);
    coverage =
        std::min(coverage, std::clamp(static_cast<float>(radius) - distance + 0.5f, 0.f, 1.f));
  };
  const auto r = [](int radius) { return static_cast<float>(radius); };
  corner(radii.topLeft, left + r(radii.topLeft), top + r(radii.topLeft),
         px < left + r(radii.topLeft), py < top + r(radii.topLeft));
  corner(radii.topRight, right - r(radii.topRight), top + r(radii.topRight),
         px > right - r(radii.topRight), py < top + r(radii.topRight));
  corner(radii.bottomRight, right - r(radii.bottomRight), bottom - r(radii.bottomRight),
         px > right - r(radii.bottomRight), py > bottom - r(radii.bottomRight));
  corner(radii.bottomLeft, left + r(radii.bottomLeft), bottom - r(radii.bottomLeft),
         px<left + r(radii.bottomLeft), py> bottom - r(radii.bottomLeft));
  return coverage;
}

// Taking the stroke's width off a radius keeps both arcs on one centre, so the band is equally
// thick round the corner. A radius no larger than the width leaves a square inner corner.
CornerRadii Inset(const CornerRadii& radii, int by) {
  return {std::max(0, radii.topLeft - by), std::max(0, radii.topRight - by),
          std::max(0, radii.bottomRight - by), std::max(0, radii.bottomLeft - by)};
}

int ToCoverage(float fraction) {
  return static_cast<int>(std::lround(fraction * 255));
}

}  // namespace

// Rectangles that don't meet give a size of 0, not a negative one: x 0..4 and x 6..10 give width
// 0, and the loops over it do nothing.
PixelRect PixelRect::Intersect(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int r = std::min(right(), other.right());
  const int b = std::min(bottom(), other.bottom());
  return {left, top, std::max(0, r - left), std::max(0, b - top)};
}

PixelPainter::PixelPainter(Image& target) : target_(target) {
  clips_.push_back({0, 0, target.width, target.height});
}

void PixelPainter::PushClip(const PixelRect& clip) {
  // Cut to the current clip, so an inner clip cannot reopen what an outer one closed.
  clips_.push_back(this->clip().Intersect(clip));
}

void PixelPainter::PopClip() {
  // The whole-image clip stays even after one pop too many; clip() needs an entry, and Blend its
  // bounds.
  if (clips_.size() > 1) clips_.pop_back();
}

void PixelPainter::Blend(int x, int y, PixelColor color, int coverage) {
  const PixelRect c = clip();
  if (x < c.x || y < c.y || x >= c.right() || y >= c.bottom()) return;
  // The colour's own alpha and the coverage multiply: alpha 200 at coverage 128 gives 100.
  const int alpha = color.a * std::clamp(coverage, 0, 255) / 255;
  if (alpha == 0) return;
  uint8_t* pixel = target_.At(x, y);
  const int under = pixel[3];
  // Straight alpha: "over" composition, weighted by the alphas.
  const int outAlpha = alpha + under * (255 - alpha) / 255;
  if (outAlpha == 0) return;
  // Each colour counts by its alpha, then the sum is divided by the resulting alpha because the
  // target's colours are not premultiplied. Over an opaque 100, a 200 at alpha 128 gives (25600 +
  // 12700) / 255 = 150.
  const auto mix = [&](uint8_t source, uint8_t destination) {
    return static_cast<uint8_t>((source * alpha + destination * under * (255 - alpha) / 255) /
                                outAlpha);
  };
  pixel[0] = mix(color.r, pixel[0]);
  pixel[1] = mix(color.g, pixel[1]);
  pixel[2] = mix(color.b, pixel[2]);
  pixel[3] = static_cast<uint8_t>(outAlpha);
}

void PixelPainter::FillRect(const PixelRect& rect, PixelColor color) {
  const PixelRect area = rect.Intersect(clip());
  for (int y = area.y; y < area.bottom(); ++y)
    for (int x = area.x; x < area.right(); ++x)
      Blend(x, y, color, 255);
}

void PixelPainter::FillRoundedRect(const PixelRect& rect, const CornerRadii& radii,
                                   PixelColor color) {
  if (!radii.any()) return FillRect(rect, color);
  // Only the loop is clipped. The coverage below uses the full rect, so a clip cuts through the
  // shape instead of rounding it anew at the clip's edge.
  const PixelRect area = rect.Intersect(clip());
  for (int y = area.y; y < area.bottom(); ++y)
    for (int x = area.x; x < area.right(); ++x)
      Blend(x, y, color, ToCoverage(RoundedCoverage(x + 0.5f, y + 0.5f, rect, radii)));
}

void PixelPainter::StrokeRoundedRect(const PixelRect& rect, const CornerRadii& radii, int width,
                                     PixelColor color) {
  if (width <= 0) return;
  // A width of half the rectangle or more leaves nothing inside: 6 pixels with a width of 3 gives
  // 0, and the stroke then fills the whole shape.
  const PixelRect inner{rect.x + width, rect.y + width, rect.width - 2 * width,
                        rect.height - 2 * width};
  const CornerRadii innerRadii = Inset(radii, width);
  const PixelRect area = rect.Intersect(clip());
  for (int y = area.y; y < area.bottom(); ++y)
    for (int x = area.x; x < area.right(); ++x) {
      const float px = x + 0.5f;
      const float py = y + 0.5f;
      const float outside = RoundedCoverage(px, py, rect, radii);
      const float inside = inner.empty() ? 0 : RoundedCoverage(px, py, inner, innerRadii);
      // What the outer shape covers, less the share the inner one takes, which smooths both edges
      // of the band.
      Blend(x, y, color, ToCoverage(outside * (1 - inside)));
    }
}

void PixelPainter::FillCircle(float centreX, float centreY, float radius, PixelColor color) {
  // Rounding the start down can lose most of a pixel at the far side, hence the extra one. With
  // centre 5.9 and radius 2 the box starts at 3; four pixels would stop before pixel 7, which is
  // about 0.9 covered.
  const PixelRect box{static_cast<int>(std::floor(centreX - radius)),
                      static_cast<int>(std::floor(centreY - radius)),
                      static_cast<int>(std::ceil(2 * radius)) + 1,
                      static_cast<int>(std::ceil(2 * radius)) + 1};
  const PixelRect area = box.Intersect(clip());
  for (int y = area.y; y < area.bottom(); ++y)
    for (int x = area.x; x < area.right(); ++x) {
      const float distance = std::hypot(x + 0.5f - centreX, y + 0.5f - centreY);
      Blend(x, y, color, ToCoverage(std::clamp(radius - distance + 0.5f, 0.f, 1.f)));
    }
}

void PixelPainter::DrawImage(const Image& picture, const PixelRect& rect, const PixelRect& within) {
  if (picture.width <= 0 || picture.height <= 0 || rect.empty()) return;
  const PixelRect area = rect.Intersect(within).Intersect(clip());
  // Picture pixels for each drawn pixel, taken from the full rect so that clipping doesn't shift
  // or stretch the picture. The empty check above keeps the divisor from being zero.
  const float scaleX = static_cast<float>(picture.width) / rect.width;
  const float scaleY = static_cast<float>(picture.height) / rect.height;
  for (int y = area.y; y < area.bottom(); ++y) {
    const float sy = std::clamp((y - rect.y + 0.5f) * scaleY - 0.5f, 0.f,
                                static_cast<float>(picture.height - 1));
    const int y0 = static_cast<int>(sy);
    const int y1 = std::min(y0 + 1, picture.height - 1);
    const float fy = sy - y0;
    for (int x = area.x; x < area.right(); ++x) {
      // Matches pixel centres, not corners. A picture 2 wide drawn 4 wide is read at -0.25, 0.25,
      // 0.75 and 1.25; the clamp turns the ends into 0 and 1, so the border pixels are repeated.
      const float sx = std::clamp((x - rect.x + 0.5f) * scaleX - 0.5f, 0.f,
                                  static_cast<float>(picture.width - 1));
      const int x0 = static_cast<int>(sx);
      const int x1 = std::min(x0 + 1, picture.width - 1);
      const float fx = sx - x0;
      float channels[4];
      for (int c = 0; c < 4; ++c) {
        const float top = picture.At(x0, y0)[c] * (1 - fx) + picture.At(x1, y0)[c] * fx;
        const float bottom = picture.At(x0, y1)[c] * (1 - fx) + picture.At(x1, y1)[c] * fx;
        channels[c] = top * (1 - fy) + bottom * fy;
      }
      const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v)); };
      // The picture's alpha goes in as coverage of an opaque colour, which gives Blend the same
      // alpha.
      Blend(x, y, {byte(channels[0]), byte(channels[1]), byte(channels[2]), 255},
            static_cast<int>(std::lround(channels[3])));
    }
  }
}

}  // namespace m3
