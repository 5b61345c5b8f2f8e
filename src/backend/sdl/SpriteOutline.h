#pragma once

#include <vector>

#include "platform/Vector.h"
#include "platform/render/DrawList.h"

namespace m3 {

struct OutlineVertex {
  Vector2 position;  // screen pixels, y down
  Vector2 uv;        // texture coordinates, 0..1 from the top left
};

// The part of a sprite a draw shows, as triangles: four corners for a whole or a straight-filled
// sprite, a fan for a radial fill.
struct SpriteOutline {
  std::vector<OutlineVertex> vertices;
  std::vector<int> indices;  // three a triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Where a draw's offsets land on screen: `anchor` is the draw's position in pixels, and a unit of
// the draw's list is `pixelsPerUnit` pixels (y up in the list, y down on screen).
void BuildSpriteOutline(const SpriteDraw& draw, Vector2 anchor, Vector2 pixelsPerUnit,
                        SpriteOutline& out);

}  // namespace m3
