#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Sorting.h"
#include "platform/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"

namespace m3 {

// Text placed in the world, so it scrolls with the map under the camera. Its box and font are in
// world units around its object and scale with it; the backend lays the text out in the box as
// the camera shows it.
class MapText : public Component, public WorldDrawable {
 public:
  std::string text;
  Vector2 size{1, 0.5f};
  float fontSize = 0.4f;
  Color color;
  std::optional<Color> outlineColor;
  int sortingOrder = 0;

  // Nothing for an empty text.
  const WorldDrawable* worldDrawable() const override { return this; }
  void CollectWorldDraws(std::vector<WorldDraw>& out) const override;
};

}  // namespace m3
