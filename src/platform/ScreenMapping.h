#pragma once

#include "platform/Vector.h"

namespace m3 {

// Converts between screen pixels and world units; the main camera provides it. Without one, the
// world is the screen.
class ScreenMapping {
 public:
  virtual ~ScreenMapping() = default;
  virtual Vector3 ScreenToWorld(Vector2 screen) const = 0;
  virtual Vector2 WorldToScreen(Vector3 world) const = 0;
};

}  // namespace m3
