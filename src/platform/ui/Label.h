#pragma once

#include <optional>
#include <string>

#include "platform/ui/Graphic.h"

namespace m3 {

// Text laid out by the backend in its object's rectangle. The font size is in canvas units, so it
// scales with the canvas and the object. Labels do not stop the pointer unless asked to.
class Label final : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;
  std::optional<Color> outlineColor;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = false;

  // Nothing for an empty text; the box is upright even when the rectangle is turned.
  void AddDraw(const UiScreenBox& box, std::vector<DrawItem>& out) const override;
};

}  // namespace m3
