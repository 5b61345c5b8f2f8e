/*
 * Builds one frame's draw list by walking the active objects from each root, parents before
 * children. World draws gather in one buffer and are sorted across the whole scene, while an
 * outermost canvas keeps its items in the order it gave them. The canvases are then ordered among
 * themselves.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <tuple>

#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

namespace m3 {

namespace {

void Collect(const GameObject& object, bool insideCanvas, std::vector<WorldDraw>& world,
             std::vector<CanvasDraws>& canvases) {
  // An inactive object hides its whole subtree, as its children are not visited.
  if (!object.activeSelf()) return;
  bool canvasHere = insideCanvas;
  for (const auto& component : object.components()) {
    if (const auto* drawable = component->worldDrawable()) {
      drawable->CollectWorldDraws(world);
    }
    // A nested canvas adds nothing, since the outer one gives the draws of its whole subtree.
    // World drawables below a canvas are still collected.
    if (const auto* canvas = component->canvasDrawable(); canvas && !insideCanvas) {
      CanvasDraws& draws = canvases.emplace_back();
      draws.sortingOrder = canvas->canvasSortingOrder();
      canvas->CollectCanvasDraws(draws.items);
      canvasHere = true;
    }
  }
  for (const GameObject* child : object.children())
    Collect(*child, canvasHere, world, canvases);
}

}  // namespace

void BuildDrawList(const World& world, DrawList& out) {
  out.Clear();
  if (const Camera* camera = Camera::Main(world)) out.camera = camera->View();
  // Kept from frame to frame, so a frame at rest allocates nothing for it.
  thread_local std::vector<WorldDraw> draws;
  draws.clear();
  for (const GameObject* root : world.roots())
    Collect(*root, false, draws, out.canvases);
  auto before = [](const WorldDraw& a, const WorldDraw& b) {
    // Depth is negated so that larger z comes first: at equal layer and order, z 5 is drawn before
    // z 1, as -5 < -1.
    return std::make_tuple(a.sorting.layer, a.sorting.order, -a.depth) <
           std::make_tuple(b.sorting.layer, b.sorting.order, -b.depth);
  };
  // Hierarchy order breaks ties, as the stable sort keeps it; most frames are in order already.
  if (!std::is_sorted(draws.begin(), draws.end(), before))
    std::stable_sort(draws.begin(), draws.end(), before);
  out.world.reserve(draws.size());
  for (auto& draw : draws)
    out.world.push_back(std::move(draw.item));
  // Stable, so canvases with equal sorting orders stay in hierarchy order.
  std::stable_sort(
      out.canvases.begin(), out.canvases.end(),
      [](const CanvasDraws& a, const CanvasDraws& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace m3
