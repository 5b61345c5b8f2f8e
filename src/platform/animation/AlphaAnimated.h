#pragma once

namespace m3 {

// Implemented by drawn components other than sprite renderers (interface graphics, for example)
// whose colour alpha a clip's ColorAlpha curve drives.
class AlphaAnimated {
 public:
  virtual ~AlphaAnimated() = default;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace m3
