#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiLayout.h"

namespace m3 {

class World;

// A screen-space canvas: its subtree is laid out in canvas units, the reference resolution scaled
// to the screen, so one portrait layout fits any window. The scale matches the width, the height
// or a blend of the two in log space (0 = width, 1 = height). A canvas inside another is drawn,
// sorted and laid out as part of that one; only its ray casting switch still counts.
//
// A root canvas keeps its transform on the screen as the main camera sees it (position, and a
// scale of world units per canvas unit), so the world positions of interface objects are where
// the camera shows them.
class Canvas final : public Component, public CanvasDrawable {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;
  bool raycastsEnabled = true;
  // Lays out in the screen above the world's bottom inset (a banner's strip), so what is anchored
  // to its bottom stays in sight and in reach.
  bool keepsClearOfBottomInset = false;

  // The screen it lays out in, in pixels: the world's, less the bottom inset when it keeps clear.
  Vector2 layoutScreen() const;
  // Screen pixels per canvas unit; 1 while the screen or the reference has no area.
  float scaleFactor() const;
  // The screen in canvas units.
  Vector2 size() const;
  CanvasScreen screen() const;
  // The whole canvas, its pivot at the centre.
  UiPlacement placement() const;
  // False when a parent holds a canvas, which then draws this one's subtree.
  bool isRootCanvas() const;
  // An object under it changed what its layout reads: the next frame lays it out.
  void LayOutAgain() { layOutAgain_ = true; }

  int canvasSortingOrder() const override { return sortingOrder; }
  const CanvasDrawable* canvasDrawable() const override { return this; }
  void CollectCanvasDraws(std::vector<DrawItem>& out) const override;

 protected:
  void Awake() override;
  // Keeps the transforms of the shown subtree where the layout puts them, for world positions.
  void Update() override;

 private:
  void PlaceInWorld();

  // What the last layout saw: while it stays and no object of the canvas changed, laying out
  // again would change nothing.
  struct LaidOut {
    uint64_t shownChanges;
    Rect rect;
  };
  std::optional<LaidOut> laidOut_;
  bool layOutAgain_ = false;
  // The last scale worked out: it is asked for many times a frame.
  struct Scaled {
    Vector2 screen;
    Vector2 reference;
    float match;
    float factor;
  };
  mutable std::optional<Scaled> scaled_;
};

// The topmost canvas among the object and its parents; null outside every canvas.
Canvas* RootCanvasOf(const GameObject& object);

// The shown root canvases in drawing order: by sorting order, then in hierarchy order.
std::vector<Canvas*> ShownCanvases(const World& world);

}  // namespace m3
