/*
 * Turns a text placed in the world into one TextDraw in screen pixels. Two opposite corners of its
 * scaled box go through the main camera. The resulting pixel box decides both whether the text is
 * on the screen and how large its font is.
 */
#include "platform/map/MapText.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace m3 {

void MapText::CollectWorldDraws(std::vector<WorldDraw>& out) const {
  if (text.empty()) return;
  const Transform& where = transform();
  const Vector3 center = where.position();
  const Vector3 scale = where.lossyScale();
  // abs keeps the half extents positive when the object is mirrored by a negative scale.
  const Vector2 half{size.x * std::abs(scale.x) / 2, size.y * std::abs(scale.y) / 2};
  const Vector3 topLeftWorld{center.x - half.x, center.y + half.y, center.z};
  const Vector3 bottomRightWorld{center.x + half.x, center.y - half.y, center.z};
  const Camera* camera = Camera::Main(world());
  const Vector2 topLeft = camera ? camera->WorldToScreen(topLeftWorld) : topLeftWorld.xy();
  const Vector2 bottomRight =
      camera ? camera->WorldToScreen(bottomRightWorld) : bottomRightWorld.xy();
  // Most of a long map is off the screen: the backend need not lay out what it cannot show.
  const Vector2 screen = world().screenSize();
  if (bottomRight.x < 0 || bottomRight.y < 0 || topLeft.x > screen.x || topLeft.y > screen.y)
    return;
  TextDraw draw;
  draw.text = text;
  draw.box = {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  // Scales the font by pixels per world unit: at scale 1, a box 0.5 units high covering 50 pixels
  // turns 0.4 into 40. A flat box gets 0 instead of a division by zero.
  draw.fontSize = half.y > 0 ? fontSize * std::abs(scale.y) * draw.box.height / (2 * half.y) : 0;
  draw.color = color;
  draw.outline = outlineColor;
  out.push_back({{0, sortingOrder}, center.z, DrawItem{std::move(draw)}});
}

}  // namespace m3
