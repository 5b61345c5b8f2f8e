/*
 * Gives the colour of a gradient at a point. The factories store an origin and a scaled axis, so
 * that At finds its position t with one product and then mixes the two stops around it. Stops must
 * be non-empty and in ascending order, because At reads the first unchecked and takes the first
 * interval that reaches t.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>

namespace m3::art {

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<Stop> stops) {
  const Vector2 line = to - from;
  const float length = line.x * line.x + line.y * line.y;
  // From (0, 0) to (0, 2) the axis is (0, 0.5), so y = 1 gives t = 0.5. The floor avoids dividing
  // by zero when both ends coincide.
  return Paint(Kind::Linear, from, line / std::max(length, 1e-12f), std::move(stops));
}

Paint Paint::Radial(Vector2 center, float radius, std::vector<Stop> stops) {
  return Paint(Kind::Radial, center, {1 / std::max(radius, 1e-6f), 0}, std::move(stops));
}

Color Paint::At(Vector2 point) const {
  if (kind_ == Kind::Solid || stops_.size() == 1) return stops_.front().color;
  const Vector2 q = point - origin_;
  const float t = kind_ == Kind::Linear ? q.x * axis_.x + q.y * axis_.y : q.Magnitude() * axis_.x;
  if (t <= stops_.front().at) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].at) {
      const Stop& a = stops_[i - 1];
      const Stop& b = stops_[i];
      return Mix(a.color, b.color, (t - a.at) / std::max(b.at - a.at, 1e-6f));
    }
  }
  return stops_.back().color;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Faded(Color color, float alpha) {
  return {color.r, color.g, color.b, color.a * alpha};
}

Color Shade(Color color, float amount) {
  const Color toward = amount > 0 ? Color::White() : Color::Black();
  const Color shaded = Mix(color, toward, std::abs(amount));
  // Mixing moves the alpha too, so the original one is put back.
  return {shaded.r, shaded.g, shaded.b, color.a};
}

}  // namespace m3::art
