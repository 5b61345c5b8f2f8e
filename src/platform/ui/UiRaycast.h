#pragma once

#include "platform/Vector.h"

namespace m3 {

class Graphic;
class World;

// The topmost raycast target under a screen point, or null: canvases from the highest sorting
// order down (the later in the hierarchy first among equals), in each the last drawn first.
// Hidden objects, disabled graphics, graphics that are not raycast targets and canvases (nested
// ones included) with ray casting off are passed over.
const Graphic* RaycastUi(const World& world, Vector2 screen);

}  // namespace m3
