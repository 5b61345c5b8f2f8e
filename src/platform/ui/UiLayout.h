#pragma once

#include <functional>
#include <optional>

#include "platform/Vector.h"
#include "platform/render/DrawList.h"

namespace m3 {

class Canvas;
class GameObject;

// Where an object's own space (canvas units, origin at its pivot, y up) lies in its canvas
// (canvas units, origin at the canvas's lower-left corner, y up).
struct UiFrame {
  Vector2 origin;
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};

  Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
  // Null when the frame is flattened by a zero scale.
  std::optional<Vector2> Unapply(Vector2 canvasPoint) const;
  // The frame of a child at a position of this frame, turned and scaled by its transform.
  UiFrame Child(Vector2 position, float degrees, Vector2 scale) const;
};

// An object's place in its canvas.
struct UiPlacement {
  UiFrame frame;
  Rect rect;  // in the object's own space; x, y is the lower-left corner

  bool Contains(Vector2 canvasPoint) const;
};

// Canvas units to screen pixels (origin at the top left, y down) and back.
struct CanvasScreen {
  float scale = 1;  // pixels per canvas unit
  float screenHeight = 0;

  Vector2 ToScreen(Vector2 canvasPoint) const {
    return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
  }
  Vector2 ToCanvas(Vector2 screen) const {
    return {screen.x / scale, (screenHeight - screen.y) / scale};
  }
};

// An object's rectangle as drawn, in screen pixels.
struct UiScreenBox {
  Vector2 position;    // where its pivot is
  float rotation = 0;  // degrees, counter-clockwise as seen on screen
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};
  bool flipX = false;       // mirrored by a negative scale
  Rect bounds;              // the axis-aligned box around it
  float pixelsPerUnit = 1;  // vertically: how a font size in canvas units grows on screen
};

UiScreenBox ToScreenBox(const UiPlacement& placement, const CanvasScreen& screen);

// The canvas holding an object (the topmost canvas among it and its parents) and its place there.
// Outside every canvas the canvas is null and the object is placed from the top of its hierarchy
// as if inside a parent of zero size.
struct UiLocation {
  Canvas* canvas = nullptr;
  UiPlacement placement;
};

UiLocation Locate(const GameObject& object);

// An object's placement inside its parent's: its rect transform's layout (a zero rect without
// one), then its transform's position, rotation and scale.
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& object);

struct UiVisit {
  const GameObject& object;
  const UiPlacement& placement;
  bool raycasts;  // every canvas from the root canvas down to here casts rays
};

// Lays out every shown object of a canvas: what a frame does so that the transforms of the
// interface follow their anchors.
void LayOutCanvas(const Canvas& canvas);

// Visits the shown objects of a canvas in drawing order: parents before their children, siblings
// in order.
void VisitCanvas(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit);

}  // namespace m3
