/*
 * Multiplies the graphic's colour by its button's tint, alpha included: 0.5 under 0.5 draws at
 * 0.25.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Button.h"

namespace m3 {

Color Graphic::drawnColor() const {
  const Button* button = tintedBy_.get();
  if (!button) return color;
  const Color tint = button->tint();
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace m3
