#pragma once

#include <vector>

#include "platform/Sorting.h"
#include "platform/render/DrawList.h"

namespace m3 {

// A world-space drawing with its place in the drawing order.
struct WorldDraw {
  SortingPosition sorting;
  float depth = 0;  // world z: nearer the camera (smaller) is drawn later
  DrawItem item;
};

// Implemented by components drawn in the world (sprites, particles, skeletons).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void CollectWorldDraws(std::vector<WorldDraw>& out) const = 0;
};

// Implemented by screen-space canvases: a canvas gives the draws of its whole subtree, in screen
// pixels, in drawing order. A canvas inside another canvas is drawn by that one.
class CanvasDrawable {
 public:
  virtual ~CanvasDrawable() = default;
  virtual int canvasSortingOrder() const = 0;
  virtual void CollectCanvasDraws(std::vector<DrawItem>& out) const = 0;
};

}  // namespace m3
