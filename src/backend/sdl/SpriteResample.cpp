#include "backend/sdl/SpriteResample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace m3 {

namespace {

// Premultiplied float pixels, so filtering never bleeds the colour of transparent pixels.
struct Plane {
  int width = 0;
  int height = 0;
  std::vector<std::array<float, 4>> pixels;

  // Clamped to the edge: the sprite's own border reaches its rectangle's edge.
  std::array<float, 4> At(int x, int y) const {
    return pixels[static_cast<size_t>(std::clamp(y, 0, height - 1)) * width +
                  std::clamp(x, 0, width - 1)];
  }
};

Plane Premultiplied(const Image& image) {
  Plane plane{image.width, image.height, {}};
  plane.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < plane.pixels.size(); ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    const float alpha = p[3] / 255.0f;
    plane.pixels[i] = {p[0] * alpha, p[1] * alpha, p[2] * alpha, alpha};
  }
  return plane;
}

// Box-filtered to half size, so a much smaller look still averages every source pixel.
Plane Halved(const Plane& plane) {
  Plane half{std::max(1, plane.width / 2), std::max(1, plane.height / 2), {}};
  half.pixels.resize(static_cast<size_t>(half.width) * half.height);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      std::array<float, 4> sum{};
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const auto p =
            plane.At(std::min(2 * x + dx, plane.width - 1), std::min(2 * y + dy, plane.height - 1));
        for (int c = 0; c < 4; ++c)
          sum[c] += p[c] / 4;
      }
      half.pixels[static_cast<size_t>(y) * half.width + x] = sum;
    }
  }
  return half;
}

std::array<float, 4> Bilinear(const Plane& plane, float u, float v) {
  const float fx = std::floor(u);
  const float fy = std::floor(v);
  const int x = static_cast<int>(fx);
  const int y = static_cast<int>(fy);
  const float tx = u - fx;
  const float ty = v - fy;
  const auto a = plane.At(x, y);
  const auto b = plane.At(x + 1, y);
  const auto c = plane.At(x, y + 1);
  const auto d = plane.At(x + 1, y + 1);
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) {
    out[i] = (a[i] * (1 - tx) + b[i] * tx) * (1 - ty) + (c[i] * (1 - tx) + d[i] * tx) * ty;
  }
  return out;
}

// From a pixel centre `at` along a side of `length`: 1 well inside, 0 half a pixel outside.
float Coverage(float at, float length) {
  return std::clamp(std::min(at, length - at) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Image ResampleSprite(const Image& source, const SpriteLook& look) {
  if (source.width <= 0 || source.height <= 0 || look.width <= 0 || look.height <= 0) return {};
  Plane plane = Premultiplied(source);
  while (plane.width >= 2 * look.width && plane.height >= 2 * look.height)
    plane = Halved(plane);

  const double radians = look.degrees * std::numbers::pi / 180;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  const bool quarterTurn = look.degrees % 90 == 0;
  // A square turn needs no margin; any other angle gets a pixel for its smoothed edge.
  const int margin = quarterTurn ? 0 : 2;
  const auto across = [&](float a, float b) {
    return static_cast<int>(std::ceil(a * std::abs(cosine) + b * std::abs(sine) - 1e-3f)) + margin;
  };
  const float drawnWidth = static_cast<float>(look.width);
  const float drawnHeight = static_cast<float>(look.height);
  Image out(across(drawnWidth, drawnHeight), across(drawnHeight, drawnWidth));
  const float scaleX = static_cast<float>(plane.width) / drawnWidth;
  const float scaleY = static_cast<float>(plane.height) / drawnHeight;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // From the output pixel back into the unturned sprite (screen axes, y down).
      const float dx = x + 0.5f - out.width / 2.0f;
      const float dy = y + 0.5f - out.height / 2.0f;
      float sx = dx * cosine - dy * sine + drawnWidth / 2;
      float sy = dx * sine + dy * cosine + drawnHeight / 2;
      // How much of the output pixel the sprite's rectangle covers: its smoothed edge.
      const float coverage = Coverage(sx, drawnWidth) * Coverage(sy, drawnHeight);
      if (coverage <= 0) continue;
      if (look.mirrorX) sx = drawnWidth - sx;
      if (look.mirrorY) sy = drawnHeight - sy;
      const auto p = Bilinear(plane, sx * scaleX - 0.5f, sy * scaleY - 0.5f);
      uint8_t* target = out.At(x, y);
      const float alpha = std::clamp(p[3] * coverage, 0.0f, 1.0f);
      if (alpha <= 0) continue;
      for (int c = 0; c < 3; ++c) {
        target[c] =
            static_cast<uint8_t>(std::clamp(std::lround(p[c] * coverage / alpha), 0L, 255L));
      }
      target[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return out;
}

CroppedImage CropToCover(const Image& image) {
  int left = image.width;
  int right = -1;
  int top = image.height;
  int bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  CroppedImage cropped{Image(right - left + 1, bottom - top + 1), left, top};
  for (int y = 0; y < cropped.image.height; ++y) {
    const uint8_t* from = image.At(left, top + y);
    std::copy(from, from + cropped.image.width * 4, cropped.image.At(0, y));
  }
  return cropped;
}

}  // namespace m3
