/*
 * Keeps an anchored rectangle and the object's transform in step, whichever of them was changed.
 * Setters go through Edit, which locates the object before and after the change and asks the root
 * canvas for a new layout; getters locate it first so that they don't return stale values. Layout
 * does the reconciling, with placedAt_ as the last position both sides agreed on.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace m3 {

template <class Change>
void RectTransform::Edit(const Change& change) {
  // A move of the transform is taken up under the old layout, then the new one is given to it.
  Locate(gameObject());
  // Without the Locate before it, a pending move of the transform would be measured against the
  // new anchors and pivot.
  change();
  Locate(gameObject());
  NoteLayoutChange();
}

Vector2 RectTransform::anchoredPosition() const {
  Locate(gameObject());
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Edit([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Edit([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Edit([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 pivot) {
  Edit([&] { pivot_ = pivot; });
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Edit([&] { anchoredPosition_ = position; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
  Edit([&] { sizeDelta_ = size; });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Edit([&] {
    const GameObject* parent = gameObject().parent();
    const Rect parentRect = parent ? Locate(*parent).placement.rect : Rect{};
    if (axis == RectAxis::Horizontal) {
      // Solves Layout's size formula for the delta: in a parent 1000 wide with anchors at 0.1 and
      // 0.9, a size of 500 needs 500 - 800 = -300. Without a parent the delta is the size itself.
      sizeDelta_.x = size - parentRect.width * (anchorMax_.x - anchorMin_.x);
    } else {
      sizeDelta_.y = size - parentRect.height * (anchorMax_.y - anchorMin_.y);
    }
  });
}

Rect RectTransform::rect() const {
  return Locate(gameObject()).placement.rect;
}

Rect RectTransform::screenRect() const {
  const UiLocation location = Locate(gameObject());
  if (!location.canvas) return {};
  return ToScreenBox(location.placement, location.canvas->screen()).bounds;
}

Canvas* RectTransform::canvas() const {
  return Locate(gameObject()).canvas;
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screen) const {
  const UiLocation location = Locate(gameObject());
  if (!location.canvas) return std::nullopt;
  return location.placement.frame.Unapply(location.canvas->screen().ToCanvas(screen));
}

void RectTransform::NoteLayoutChange() const {
  if (Canvas* canvas = RootCanvasOf(gameObject())) canvas->LayOutAgain();
}

Rect RectTransform::Layout(const Rect& parent) const {
  const Vector2 low{parent.x + anchorMin_.x * parent.width,
                    parent.y + anchorMin_.y * parent.height};
  const Vector2 high{parent.x + anchorMax_.x * parent.width,
                     parent.y + anchorMax_.y * parent.height};
  // Anchors at 0.25 and 0.75 of a parent 1000 wide span 500; a delta of -20 makes the width 480.
  const Vector2 size = high - low + sizeDelta_;
  const Vector2 anchorPoint{low.x + (high.x - low.x) * pivot_.x,
                            low.y + (high.y - low.y) * pivot_.y};
  Transform& transform = this->transform();
  const Vector3 local = transform.localPosition();
  // Compared exactly, since placedAt_ holds the very value last written or read; any difference
  // means the transform was moved from outside.
  if (!placedAt_ || local.xy() != *placedAt_) {
    // Moved through the transform (or never laid out): the rectangle stays where it was put.
    anchoredPosition_ = local.xy() - anchorPoint;
    placedAt_ = local.xy();
    // The next layout may round the position it gives back differently.
    NoteLayoutChange();
  } else {
    placedAt_ = anchorPoint + anchoredPosition_;
    // Written only when it differs, so an unchanged layout leaves the transform alone.
    if (*placedAt_ != local.xy()) transform.SetLocalPosition({placedAt_->x, placedAt_->y, local.z});
  }
  // Relative to the pivot, which is the local origin: a width of 480 with the pivot at 0.5 starts
  // at -240.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

}  // namespace m3
