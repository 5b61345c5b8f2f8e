#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Sorting.h"
#include "platform/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3 {

// A rectangle: x, y is its lower-left corner in world units, its top-left corner in screen pixels.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or, without one, a plain rectangle) placed with its pivot at `position`.
struct SpriteDraw {
  const Sprite* sprite = nullptr;
  Vector3 position;    // world units in the world list, screen pixels (y down) in canvas lists
  float rotation = 0;  // degrees, counter-clockwise as seen on screen
  Vector2 size;        // drawn size in the list's units
  Vector2 pivot{0.5f, 0.5f};  // from the sprite's lower-left corner, 0..1
  Color color;
  bool flipX = false;
  bool flipY = false;
  std::optional<FillMethod> fill;  // filled images show only `fillAmount` of the sprite
  float fillAmount = 1;
};

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text laid out by the backend inside a box of screen pixels.
struct TextDraw {
  std::string text;
  Rect box;
  float fontSize = 32;  // pixels
  Color color;
  std::optional<Color> outline;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = false;
};

struct DrawItem {
  std::variant<SpriteDraw, TextDraw> shape;
};

// What the main camera shows, for drawing the world list.
struct CameraView {
  Vector2 center;
  float orthographicSize = 5;  // half the view's height in world units
  float aspect = 9.0f / 16.0f;
  Rect viewport{0, 0, 1, 1};  // fractions of the screen, from the lower left
  Color background = Color::FromBytes(30, 30, 46);
};

struct CanvasDraws {
  int sortingOrder = 0;
  std::vector<DrawItem> items;  // in drawing order
};

// One frame's picture, from back to front: the world through the camera, then the canvases.
struct DrawList {
  std::optional<CameraView> camera;
  std::vector<DrawItem> world;        // already in drawing order
  std::vector<CanvasDraws> canvases;  // by sorting order

  void Clear() {
    camera.reset();
    world.clear();
    canvases.clear();
  }
};

}  // namespace m3
