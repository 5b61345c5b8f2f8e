/*
 * Builds shapes as closures that turn a point into a signed distance, each paired with a box
 * worked out once at construction. Primitives measure from their captured numbers, while combining
 * and moving functions capture copies of their operands and call them again for each sampled
 * point, so deep nesting costs more per sample. Moves and turns leave the operand alone and change
 * the point handed to it instead.
 */
#include "art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace m3::art {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
float Length(Vector2 v) {
  return std::sqrt(Dot(v, v));
}

Vector2 Rotate(Vector2 v, float cosine, float sine) {
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// The list must hold at least one point, because the box starts from the first.
Box BoundsOf(const std::vector<Vector2>& points) {
  Box box{points.front(), points.front()};
  for (const Vector2 p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

}  // namespace

Box Box::Union(const Box& a, const Box& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// Boxes that do not overlap give a min beyond the max: x ranges 0 to 1 and 2 to 3 give min 2 and
// max 1. Nothing here reorders them.
Box Box::Intersection(const Box& a, const Box& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

Shape Circle(Vector2 center, float radius) {
  return Shape([=](Vector2 p) { return Length(p - center) - radius; },
               Box::Around(center, {radius, radius}));
}

// Exact on the outline and close to it, which is all that edges and soft shadows need.
Shape Ellipse(Vector2 center, Vector2 radii) {
  return Shape(
      [=](Vector2 p) {
        const Vector2 q = p - center;
        // k0 is 1 on the outline, below 1 inside and above 1 outside. Dividing by k1 turns that
        // ratio into a length: radii {2, 1} and q = {4, 0} give k0 = 2, k1 = 1 and a result of 2,
        // the true gap.
        const float k0 = Length({q.x / radii.x, q.y / radii.y});
        const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        // At the centre both lengths are zero and the division would be 0/0; the nearest outline
        // is one smaller radius away.
        if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1) / k1;
      },
      Box::Around(center, radii));
}

Shape RoundedBox(Vector2 center, Vector2 half, float cornerRadius) {
  return Shape(
      [=](Vector2 p) {
        // Folds the point into one quadrant and measures from the box shrunk by the corner radius.
        // With half {3, 2}, radius 1 and an offset of {5, 0}, q is {3, -1}, so the result is 3 + 0
        // - 1 = 2.
        const Vector2 q{std::abs(p.x - center.x) - half.x + cornerRadius,
                        std::abs(p.y - center.y) - half.y + cornerRadius};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
      },
      Box::Around(center, half));
}

Shape Polygon(std::vector<Vector2> points) {
  // Must come before the closure below, which moves the points away.
  const Box bounds = BoundsOf(points);
  return Shape(
      [points = std::move(points)](Vector2 p) {
        // Holds the squared distance, so that one square root at the end is enough.
        float nearest = Dot(p - points[0], p - points[0]);
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered too.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vector2 edge = points[j] - points[i];
          const Vector2 w = p - points[i];
          // Clamping keeps the nearest spot on the edge between its ends. Neighbouring points must
          // differ, or this divides by zero.
          const float along = std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0f, 1.0f);
          const Vector2 off = w - edge * along;
          nearest = std::min(nearest, Dot(off, off));
          // Counts crossings of a ray going right from p. Comparing strictly on both ends counts a
          // corner level with p once per passing outline, and it also skips level edges, so edge.y
          // is not zero in the division.
          if ((points[i].y > p.y) != (points[j].y > p.y) &&
              p.x < points[i].x + (p.y - points[i].y) * edge.x / edge.y) {
            inside = !inside;
          }
        }
        return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
      },
      bounds);
}

Shape Star(Vector2 center, float outer, float inner, int tips) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards, and steps half a tip at a
    // time: five tips give -90, -54, -18 and so on, with outer points at even i.
    const float angle = (-90 + 180.0f * i / tips) * kRadiansPerDegree;
    points.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * (i % 2 ? inner : outer));
  }
  return Polygon(std::move(points));
}

Shape Capsule(Vector2 from, Vector2 to, float radius) {
  return Shape(
      [=](Vector2 p) {
        const Vector2 line = to - from;
        const float length = Dot(line, line);
        // Equal ends have no direction to project on; the capsule then becomes a circle around
        // `from`.
        const float along =
            length > 0 ? std::clamp(Dot(p - from, line) / length, 0.0f, 1.0f) : 0.0f;
        return Length(p - from - line * along) - radius;
      },
      Box::Union(Box{from, from}, Box{to, to}).Grown(radius));
}

Shape Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float halfWidth) {
  const float from = fromDegrees * kRadiansPerDegree;
  const float span = (toDegrees - fromDegrees) * kRadiansPerDegree;
  const Vector2 start = center + Vector2{std::cos(from), std::sin(from)} * radius;
  const Vector2 end = center + Vector2{std::cos(from + span), std::sin(from + span)} * radius;
  return Shape(
      [=](Vector2 p) {
        const Vector2 q = p - center;
        float angle = std::atan2(q.y, q.x) - from;
        // Wraps the angle to a turn counted from the arc's start, so arcs across the atan2 seam
        // work: from -90 degrees, a point at -135 gives -45, which becomes 315. The end angle must
        // not be below the start, or only the two caps remain.
        angle -=
            std::floor(angle / (2 * std::numbers::pi_v<float>)) * 2 * std::numbers::pi_v<float>;
        if (angle <= span) return std::abs(Length(q) - radius) - halfWidth;
        return std::min(Length(p - start), Length(p - end)) - halfWidth;
      },
      Box::Around(center, {radius + halfWidth, radius + halfWidth}));
}

Shape Union(const Shape& a, const Shape& b) {
  // The closure copies both shapes, so the operands may be temporaries.
  return Shape([=](Vector2 p) { return std::min(a(p), b(p)); }, Box::Union(a.bounds(), b.bounds()));
}

Shape Union(const std::vector<Shape>& shapes) {
  // Needs at least one shape, here and in the closure.
  Box bounds = shapes.front().bounds();
  for (const Shape& shape : shapes)
    bounds = Box::Union(bounds, shape.bounds());
  return Shape(
      [=](Vector2 p) {
        float nearest = shapes.front()(p);
        for (size_t i = 1; i < shapes.size(); ++i)
          nearest = std::min(nearest, shapes[i](p));
        return nearest;
      },
      bounds);
}

Shape Intersection(const Shape& a, const Shape& b) {
  return Shape([=](Vector2 p) { return std::max(a(p), b(p)); },
               Box::Intersection(a.bounds(), b.bounds()));
}

Shape Subtraction(const Shape& from, const Shape& cut) {
  // Cutting can only remove area, so the first shape's box still holds the result.
  return Shape([=](Vector2 p) { return std::max(from(p), -cut(p)); }, from.bounds());
}

Shape Grown(const Shape& shape, float by) {
  // A negative `by` keeps the old box, which is then looser than needed but still holds the shape.
  return Shape([=](Vector2 p) { return shape(p) - by; }, shape.bounds().Grown(std::max(by, 0.0f)));
}

Shape Outline(const Shape& shape, float width) {
  return Shape([=](Vector2 p) { return std::abs(shape(p)) - width / 2; },
               shape.bounds().Grown(width / 2));
}

Shape Moved(const Shape& shape, Vector2 by) {
  const Box box = shape.bounds();
  return Shape([=](Vector2 p) { return shape(p - by); }, {box.min + by, box.max + by});
}

Shape Turned(const Shape& shape, float degrees, Vector2 pivot) {
  const float cosine = std::cos(degrees * kRadiansPerDegree);
  const float sine = std::sin(degrees * kRadiansPerDegree);
  const Box box = shape.bounds();
  // Boxes the four turned corners, since a turned box is no longer axis-aligned. The result may be
  // larger than the turned shape.
  std::vector<Vector2> corners;
  for (const Vector2 corner :
       {box.min, Vector2{box.max.x, box.min.y}, box.max, Vector2{box.min.x, box.max.y}}) {
    corners.push_back(pivot + Rotate(corner - pivot, cosine, sine));
  }
  // Turns the point back by the same angle, hence the negated sine, and asks the unturned shape.
  return Shape([=](Vector2 p) { return shape(pivot + Rotate(p - pivot, cosine, -sine)); },
               BoundsOf(corners));
}

}  // namespace m3::art
