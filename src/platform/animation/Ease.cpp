/*
 * Computes each easing curve directly from t, with no clamping of a progress outside 0 to 1.
 */
#include "platform/animation/Ease.h"

namespace m3 {

float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      // The usual overshoot of about ten percent.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, already past the end.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
  }
  return t;
}

}  // namespace m3
