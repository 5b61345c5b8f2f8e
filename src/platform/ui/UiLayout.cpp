/*
 * Places interface objects in their canvas by working from parents down to children, since each
 * rectangle and frame is built on the parent's. PlaceChild is the shared step: Locate repeats it
 * along one object's chain of parents, Visit over a whole subtree. LayOutCanvas needs only the
 * rectangles and the positions they give the transforms, so it builds no frames. ToScreenBox turns
 * a finished placement into pixels for drawing.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace m3 {

namespace {

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel or one is zero.
float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// As GetComponent<Canvas>, but cast only where a canvas may be: the walk meets every shown object
// of every canvas each frame.
const Canvas* CanvasOf(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (!component->canvasDrawable()) continue;
    if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) return canvas;
  }
  return nullptr;
}

void Visit(const GameObject& object, const UiPlacement& placement, bool raycasts,
           const std::function<void(const UiVisit&)>& visit) {
  // A child's placement is a temporary that ends with its own Visit call, so a visitor must copy
  // what it wants to keep.
  visit({object, placement, raycasts});
  for (const GameObject* child : object.children()) {
    if (!child->activeSelf()) continue;
    const Canvas* nested = CanvasOf(*child);
    // A nested canvas with ray casting off silences its whole subtree, but the subtree is still
    // visited, as drawing needs it.
    Visit(*child, PlaceChild(placement, *child), raycasts && (!nested || nested->raycastsEnabled),
          visit);
  }
}

}  // namespace

std::optional<Vector2> UiFrame::Unapply(Vector2 canvasPoint) const {
  const float determinant = Cross(axisX, axisY);
  if (determinant == 0) return std::nullopt;
  const Vector2 d = canvasPoint - origin;
  // Solves d = axisX * x + axisY * y by Cramer's rule: with axes (2, 0) and (0, 1) and d = (4, 3),
  // the determinant is 2 and the result is (4 / 2, 6 / 2) = (2, 3).
  return Vector2{Cross(d, axisY) / determinant, Cross(axisX, d) / determinant};
}

UiFrame UiFrame::Child(Vector2 position, float degrees, Vector2 scale) const {
  float c = 1;
  float s = 0;
  if (degrees != 0) {
    const double radians = degrees * std::numbers::pi / 180.0;
    c = static_cast<float>(std::cos(radians));
    s = static_cast<float>(std::sin(radians));
  }
  // The scale comes after the turn, so it stretches along the child's own axes. At 90 degrees the
  // child's x axis is the parent's y axis and its y axis the parent's negative x axis.
  return {Apply(position), (axisX * c + axisY * s) * scale.x, (axisY * c - axisX * s) * scale.y};
}

bool UiPlacement::Contains(Vector2 canvasPoint) const {
  const std::optional<Vector2> local = frame.Unapply(canvasPoint);
  return local && rect.Contains(*local);
}

UiScreenBox ToScreenBox(const UiPlacement& placement, const CanvasScreen& screen) {
  const Rect& rect = placement.rect;
  UiScreenBox box;
  Vector2 low{};
  Vector2 high{};
  bool first = true;
  for (const float x : {rect.x, rect.x + rect.width}) {
    for (const float y : {rect.y, rect.y + rect.height}) {
      const Vector2 corner = screen.ToScreen(placement.frame.Apply({x, y}));
      // The first corner seeds both ends; starting from zero would pull the screen's origin into
      // the bounds.
      low = first ? corner : Vector2{std::min(low.x, corner.x), std::min(low.y, corner.y)};
      high = first ? corner : Vector2{std::max(high.x, corner.x), std::max(high.y, corner.y)};
      first = false;
    }
  }
  box.bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
  box.position = screen.ToScreen(placement.frame.origin);

  Vector2 axisX = placement.frame.axisX;
  const Vector2 axisY = placement.frame.axisY;
  // The rectangle's corner is relative to the pivot, so x = -25 at width 100 gives a pivot of
  // 0.25. A flat rectangle would divide by zero and takes the middle.
  box.pivot = {rect.width != 0 ? -rect.x / rect.width : 0.5f,
               rect.height != 0 ? -rect.y / rect.height : 0.5f};
  // A mirror image is drawn flipped, its box turned so that its x axis points the other way.
  if (Cross(axisX, axisY) < 0) {
    // With a scale of (-1, 1) the x axis (-1, 0) becomes (1, 0), so the box is flipped at rotation
    // 0 instead of turned by 180 degrees. The pivot's share is then counted from the other side,
    // 0.25 becoming 0.75.
    axisX = axisX * -1.0f;
    box.flipX = true;
    box.pivot.x = 1 - box.pivot.x;
  }
  box.rotation = static_cast<float>(std::atan2(axisX.y, axisX.x) * 180.0 / std::numbers::pi);
  box.size = {axisX.Magnitude() * rect.width * screen.scale,
              axisY.Magnitude() * rect.height * screen.scale};
  box.pixelsPerUnit = axisY.Magnitude() * screen.scale;
  return box;
}

UiLocation Locate(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* current = &object; current; current = current->parent())
    chain.push_back(current);
  UiLocation location;
  size_t top = chain.size();
  // The chain runs from the object up to its root, so counting down from the end meets the
  // outermost canvas first and passes over nested ones.
  for (size_t i = chain.size(); i-- > 0;) {
    if (auto* canvas = chain[i]->GetComponent<Canvas>()) {
      location.canvas = canvas;
      location.placement = canvas->placement();
      top = i;
      break;
    }
  }
  // Starts just below the canvas, which has its own placement. Without a canvas, top is still the
  // chain's length and the root itself is placed too.
  for (size_t i = top; i-- > 0;)
    location.placement = PlaceChild(location.placement, *chain[i]);
  return location;
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& object) {
  UiPlacement placement;
  // Must come before the transform is read: Layout gives the transform the local position that the
  // frame is built from.
  if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
    placement.rect = rectTransform->Layout(parent.rect);
  }
  const Transform& transform = object.transform();
  const Vector3 scale = transform.localScale();
  placement.frame = parent.frame.Child(transform.localPosition().xy(), transform.localRotation(),
                                       {scale.x, scale.y});
  return placement;
}

void LayOutCanvas(const Canvas& canvas) {
  struct Parent {
    const GameObject* object;
    Rect rect;
  };
  std::vector<Parent> parents{{&canvas.gameObject(), canvas.placement().rect}};
  while (!parents.empty()) {
    // Copied, because the pop and the pushes below would leave a reference dangling.
    const Parent parent = parents.back();
    parents.pop_back();
    for (const GameObject* child : parent.object->children()) {
      // A hidden child is not pushed, so nothing under it is laid out either.
      if (!child->activeSelf()) continue;
      const RectTransform* rectTransform = child->GetComponent<RectTransform>();
      parents.push_back({child, rectTransform ? rectTransform->Layout(parent.rect) : Rect{}});
    }
  }
}

void VisitCanvas(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
  Visit(canvas.gameObject(), canvas.placement(), canvas.raycastsEnabled, visit);
}

}  // namespace m3
