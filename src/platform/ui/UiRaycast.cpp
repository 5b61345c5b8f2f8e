/*
 * Finds the graphic under a screen point by walking the shown canvases from last to first and
 * stopping at the first with a hit.
 */
#include "platform/ui/UiRaycast.h"

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace m3 {

const Graphic* RaycastUi(const World& world, Vector2 screen) {
  const std::vector<Canvas*> canvases = ShownCanvases(world);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (!(*canvas)->raycastsEnabled) continue;
    const Vector2 point = (*canvas)->screen().ToCanvas(screen);
    const Graphic* hit = nullptr;
    VisitCanvas(**canvas, [&](const UiVisit& visit) {
      // Skips only this object: its children are still visited, so one reaching outside its parent
      // can be hit.
      if (!visit.raycasts || !visit.placement.Contains(point)) return;
      for (const auto& component : visit.object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        // Each later match replaces the earlier one, which leaves the graphic drawn last.
        if (graphic && graphic->enabled && graphic->raycastTarget) hit = graphic;
      }
    });
    if (hit) return hit;
  }
  return nullptr;
}

}  // namespace m3
