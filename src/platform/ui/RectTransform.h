#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiLayout.h"

namespace m3 {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// The rectangle of an interface object, in canvas units, laid out in its parent's rectangle (a
// root canvas's is the whole canvas; a parent without a rect transform counts as a point).
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of this one; the
// anchored position places the pivot relative to the anchors' point (the pivot's share of the
// span between them); the size delta is what the rectangle adds to that span.
//
// The object's transform holds the result as its local position (the pivot relative to the
// parent's pivot): moving the transform moves the rectangle, and the anchored position follows.
// Its rotation and scale turn and scale the rectangle around the pivot.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }

  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);
  // Gives the rectangle that size along the axis; the size delta takes what the anchors' span
  // does not give.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // In the object's own space (canvas units, origin at the pivot), before its scale.
  Rect rect() const;
  // As drawn: screen pixels, top-left corner, around the rectangle if it is turned. Empty outside
  // every canvas.
  Rect screenRect() const;
  // The canvas drawing this object; null outside every canvas.
  Canvas* canvas() const;
  // A screen point in the object's own space; null outside every canvas or at a zero scale.
  std::optional<Vector2> ScreenToLocalPoint(Vector2 screen) const;

  // Something the layout reads changed: the object moved, was edited or is new.
  void NoteLayoutChange() const;

 private:
  friend UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& object);
  friend void LayOutCanvas(const Canvas& canvas);

  // The rectangle in the parent's; gives the transform its local position.
  Rect Layout(const Rect& parent) const;
  template <class Change>
  void Edit(const Change& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // Laid out when read: a move of the transform since the last layout is taken up then.
  mutable Vector2 anchoredPosition_;
  mutable std::optional<Vector2> placedAt_;  // the local position last given to the transform
};

}  // namespace m3
