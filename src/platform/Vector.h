/*
 * Supplies the vector values and the plane rotation that positions, scales and directions are
 * computed with. Operators take and return copies, and the compound assignments go through the
 * plain operators. Equality compares components exactly, with no tolerance, so a result that
 * differs only by rounding counts as different.
 */
#pragma once

#include <cmath>

namespace m3 {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
  friend Vector2 operator*(float k, Vector2 a) { return a * k; }
  friend Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  friend bool operator==(Vector2, Vector2) = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can stand where a Vector3 is expected; z keeps its default of 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend Vector3 operator*(float k, Vector3 a) { return a * k; }
  friend Vector3 operator/(Vector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  friend bool operator==(Vector3, Vector3) = default;

  Vector2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Clamped to [0, 1], as motion blends are.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // From 2 to 6 with t at 0.25 this gives 2 + 4 * 0.25 = 3.
    return a + (b - a) * t;
  }
};

// Turns a point about the viewing axis, counter-clockwise, by degrees.
inline Vector2 RotatedAboutZ(Vector2 v, float degrees) {
  // An unrotated point comes back exactly, without rounding or trigonometry.
  if (degrees == 0) return v;
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  // For (1, 0) and 90 degrees, c is about 0 and s is 1, giving about (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace m3
