#pragma once

#include <vector>

#include "platform/Vector.h"
#include "platform/render/Color.h"

namespace m3::art {

// A colour on the way along a gradient, `at` from 0 to 1.
struct Stop {
  float at;
  Color color;
};

// What a shape is filled with: one colour, or a linear or radial gradient in drawing units.
class Paint {
 public:
  // Implicit, so that a plain colour reads as a paint.
  Paint(Color color) : stops_{{0, color}} {}

  static Paint Linear(Vector2 from, Vector2 to, std::vector<Stop> stops);
  static Paint Linear(Vector2 from, Vector2 to, Color first, Color last) {
    return Linear(from, to, {{0, first}, {1, last}});
  }
  static Paint Radial(Vector2 center, float radius, std::vector<Stop> stops);
  static Paint Radial(Vector2 center, float radius, Color inner, Color outer) {
    return Radial(center, radius, {{0, inner}, {1, outer}});
  }

  Color At(Vector2 point) const;

 private:
  enum class Kind { Solid, Linear, Radial };

  Paint(Kind kind, Vector2 origin, Vector2 axis, std::vector<Stop> stops)
      : kind_(kind), origin_(origin), axis_(axis), stops_(std::move(stops)) {}

  Kind kind_ = Kind::Solid;
  Vector2 origin_;
  Vector2 axis_;  // linear: direction over length squared; radial: (1 / radius, unused)
  std::vector<Stop> stops_;
};

// Straight-alpha blend of two colours.
Color Mix(Color a, Color b, float t);
// The same colour with its alpha multiplied.
Color Faded(Color color, float alpha);
// Towards white (amount > 0) or black (amount < 0).
Color Shade(Color color, float amount);

}  // namespace m3::art
