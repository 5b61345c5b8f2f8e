#pragma once

#include <functional>
#include <vector>

#include "platform/Vector.h"

namespace m3::art {

// An axis-aligned box in drawing units.
struct Box {
  Vector2 min;
  Vector2 max;

  Box Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  static Box Around(Vector2 center, Vector2 half) { return {center - half, center + half}; }
  static Box Union(const Box& a, const Box& b);
  static Box Intersection(const Box& a, const Box& b);
};

// A shape as a signed distance (negative inside, in drawing units) with a box that holds it.
// Sizes are in the caller's units; the canvas scales them to pixels.
class Shape {
 public:
  using Distance = std::function<float(Vector2)>;

  Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

  float operator()(Vector2 point) const { return distance_(point); }
  const Box& bounds() const { return bounds_; }

 private:
  Distance distance_;
  Box bounds_;
};

Shape Circle(Vector2 center, float radius);
Shape Ellipse(Vector2 center, Vector2 radii);
Shape RoundedBox(Vector2 center, Vector2 half, float cornerRadius);
// Points in order, either winding; self-intersecting outlines fill by the even-odd rule.
Shape Polygon(std::vector<Vector2> points);
// Points alternate between the outer and the inner radius; the first tip points up.
Shape Star(Vector2 center, float outer, float inner, int tips);
// A line with round caps.
Shape Capsule(Vector2 from, Vector2 to, float radius);
// The arc of a circle from `fromDegrees` to `toDegrees` (clockwise on screen, 0 pointing right),
// with round caps.
Shape Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float halfWidth);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersection(const Shape& a, const Shape& b);
Shape Subtraction(const Shape& from, const Shape& cut);
// Outward by `by` (inward when negative); rounds convex corners.
Shape Grown(const Shape& shape, float by);
// The band of the given width centred on the outline.
Shape Outline(const Shape& shape, float width);
Shape Moved(const Shape& shape, Vector2 by);
// Turned clockwise on screen about `pivot`.
Shape Turned(const Shape& shape, float degrees, Vector2 pivot = {});

}  // namespace m3::art
