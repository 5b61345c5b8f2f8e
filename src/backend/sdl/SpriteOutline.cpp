#include "backend/sdl/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace m3 {

namespace {

// A point of the sprite's rectangle, 0..1 from its lower-left corner.
using Local = Vector2;

// Where the ray from the centre at `turns` (0 = up, clockwise) leaves the unit square.
Local EdgePoint(double turns) {
  const double angle = turns * 2 * std::numbers::pi;
  const double dx = std::sin(angle);
  const double dy = std::cos(angle);
  const double reach = 0.5 / std::max(std::abs(dx), std::abs(dy));
  return {static_cast<float>(0.5 + dx * reach), static_cast<float>(0.5 + dy * reach)};
}

}  // namespace

void BuildSpriteOutline(const SpriteDraw& draw, Vector2 anchor, Vector2 pixelsPerUnit,
                        SpriteOutline& out) {
  out.Clear();
  const float radians = draw.rotation * std::numbers::pi_v<float> / 180;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  auto add = [&](Local local) {
    const float x = (local.x - draw.pivot.x) * draw.size.x;
    const float y = (local.y - draw.pivot.y) * draw.size.y;
    const float turnedX = x * cosine - y * sine;
    const float turnedY = x * sine + y * cosine;
    const Vector2 uv{draw.flipX ? 1 - local.x : local.x, draw.flipY ? local.y : 1 - local.y};
    out.vertices.push_back(
        {{anchor.x + turnedX * pixelsPerUnit.x, anchor.y - turnedY * pixelsPerUnit.y}, uv});
  };

  const float amount = draw.fill ? std::clamp(draw.fillAmount, 0.0f, 1.0f) : 1;
  if (amount <= 0) return;
  if (draw.fill == FillMethod::Radial360 && amount < 1) {
    // A fan from the centre, clockwise from the top, through every corner it passes.
    add({0.5f, 0.5f});
    add(EdgePoint(0));
    for (const double corner : {0.125, 0.375, 0.625, 0.875}) {
      if (corner >= amount) break;
      add(EdgePoint(corner));
    }
    add(EdgePoint(amount));
    for (int i = 2; i < static_cast<int>(out.vertices.size()); ++i)
      out.indices.insert(out.indices.end(), {0, i - 1, i});
    return;
  }
  const float right = draw.fill == FillMethod::Horizontal ? amount : 1;
  const float top = draw.fill == FillMethod::Vertical ? amount : 1;
  add({0, 0});
  add({right, 0});
  add({right, top});
  add({0, top});
  out.indices.insert(out.indices.end(), {0, 1, 2, 0, 2, 3});
}

}  // namespace m3
