#pragma once

namespace m3 {

// Implemented by drawn components (sprite renderers, interface graphics) whose colour alpha a
// clip's ColorAlpha curve drives. An implementer must also override Component::alphaAnimated to
// return itself: that is how a clip finds it.
class AlphaAnimated {
 public:
  virtual ~AlphaAnimated() = default;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace m3
