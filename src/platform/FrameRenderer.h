#pragma once

namespace m3 {

class World;

// Draws a frame of the world; the backend provides it.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render(World& world) = 0;
};

}  // namespace m3
