/*
 * Fits a canvas to the screen, places it in the world and collects its draws. The scale factor
 * comes first: size, placement and the world transform all derive from it. Each frame a root
 * canvas updates its transform, then lays out its subtree only if something changed; nested
 * canvases leave all this to their root. Free functions find the root of an object and the shown
 * roots in order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace m3 {

namespace {

// Stops at the first canvas on each branch, so nested canvases are left out, and skips inactive
// objects with their whole subtree.
void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    out.push_back(canvas);
    return;
  }
  for (GameObject* child : object.children())
    CollectCanvases(*child, out);
}

}  // namespace

Vector2 Canvas::layoutScreen() const {
  Vector2 screen = world().screenSize();
  if (keepsClearOfBottomInset) screen.y = std::max(0.0f, screen.y - world().bottomInset());
  return screen;
}

float Canvas::scaleFactor() const {
  // Scaled by the whole screen: a banner's strip moves what sits at the bottom, it resizes nothing.
  const Vector2 screen = keepsClearOfBottomInset ? world().screenSize() : layoutScreen();
  const Vector2 reference = referenceResolution;
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // The key holds the match as set, before clamping, so a value outside 0..1 still finds its
  // cached factor.
  if (scaled_ && scaled_->screen == screen && scaled_->reference == reference &&
      scaled_->match == matchWidthOrHeight)
    return scaled_->factor;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const double logWidth = std::log2(static_cast<double>(screen.x) / reference.x);
  const double logHeight = std::log2(static_cast<double>(screen.y) / reference.y);
  // Blending logarithms treats doubling and halving as equal and opposite: with twice the
  // reference width, half its height and a match of 0.5, the logs 1 and -1 blend to 0 and the
  // factor is 1, where a plain average would give 1.25.
  const auto factor = static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * match));
  scaled_ = Scaled{screen, reference, matchWidthOrHeight, factor};
  return factor;
}

Vector2 Canvas::size() const {
  return layoutScreen() / scaleFactor();
}

CanvasScreen Canvas::screen() const {
  return {scaleFactor(), layoutScreen().y};
}

UiPlacement Canvas::placement() const {
  const Vector2 extent = size();
  // With an extent of 1080 x 1920 the frame sits at (540, 960) and the rectangle runs from (-540,
  // -960), so both describe the same area.
  return {UiFrame{extent / 2}, Rect{-extent.x / 2, -extent.y / 2, extent.x, extent.y}};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* parent = gameObject().parent(); parent; parent = parent->parent()) {
    if (parent->GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::CollectCanvasDraws(std::vector<DrawItem>& out) const {
  const CanvasScreen canvasScreen = screen();
  VisitCanvas(*this, [&](const UiVisit& visit) {
    // An element without area draws nothing itself, whatever its graphics are.
    if (visit.placement.rect.width <= 0 || visit.placement.rect.height <= 0) return;
    for (const auto& component : visit.object.components()) {
      const auto* graphic = component->graphic();
      if (graphic && graphic->enabled) {
        graphic->AddDraw(ToScreenBox(visit.placement, canvasScreen), out);
      }
    }
  });
}

void Canvas::Awake() {
  // Done here too, so the transform is right before the first Update.
  PlaceInWorld();
}

void Canvas::Update() {
  if (!isRootCanvas()) return;
  // Comes before the early return below, because the camera can move without any layout change.
  PlaceInWorld();
  // Read before laying out: if the layout itself raises the count, the stored value no longer
  // matches and the next frame lays out again.
  const uint64_t shownChanges = world().shownChanges();
  const Rect rect = placement().rect;
  if (!layOutAgain_ && laidOut_ && laidOut_->shownChanges == shownChanges && laidOut_->rect == rect)
    return;
  // Cleared before: what this layout changes is laid out again on the next frame.
  layOutAgain_ = false;
  LayOutCanvas(*this);
  laidOut_ = LaidOut{shownChanges, rect};
}

void Canvas::PlaceInWorld() {
  const Vector2 screen = world().screenSize();
  if (!isRootCanvas() || screen.x <= 0 || screen.y <= 0) return;
  // Every canvas places itself on every frame: the five points go through the camera at once.
  const std::array<Vector2, 5> points{screen / 2, Vector2{0, screen.y / 2},
                                      Vector2{screen.x, screen.y / 2}, Vector2{screen.x / 2, 0},
                                      Vector2{screen.x / 2, screen.y}};
  std::array<Vector3, 5> inWorld;
  ScreenToWorld(Camera::Main(world()), points, inWorld);
  const auto& [center, left, right, top, bottom] = inWorld;
  const float pixelsPerUnit = scaleFactor();
  // Canvas y points up the screen, which is down the world when there is no camera.
  const Vector2 unit{(right.x - left.x) / screen.x * pixelsPerUnit,
                     (top.y - bottom.y) / screen.y * pixelsPerUnit};
  Transform& transform = this->transform();
  transform.SetPosition({center.x, center.y, transform.position().z});
  transform.SetRotation(0);
  const GameObject* parent = gameObject().parent();
  const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3{1, 1, 1};
  // Takes out the parent's scale so that the canvas ends up at the wanted world scale; a parent
  // scaled to zero cannot be divided out, so the value is kept.
  auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
  transform.SetLocalScale(
      {divide(unit.x, parentScale.x), divide(unit.y, parentScale.y), transform.localScale().z});
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* current = &object; current; current = current->parent()) {
    // Keeps overwriting on the way up, so the last canvas found, the topmost, wins.
    if (auto* canvas = current->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

std::vector<Canvas*> ShownCanvases(const World& world) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : world.roots())
    CollectCanvases(*root, canvases);
  // Stable, because canvases of equal order must stay in the hierarchy order they were collected
  // in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

}  // namespace m3
