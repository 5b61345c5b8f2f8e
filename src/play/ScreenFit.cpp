#include "play/ScreenFit.h"

#include <cmath>

namespace m3 {

float RoundedScreenRatio(float width, float height) {
  const float ratio = height / width;
  // nearbyint rounds half to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100) / 100);
}

}  // namespace m3
