/*
 * Turns a label into one text draw, its font size converted to pixels: 32 at 1.5 pixels a unit is
 * 48.
 */
#include "platform/ui/Label.h"

namespace m3 {

void Label::AddDraw(const UiScreenBox& box, std::vector<DrawItem>& out) const {
  if (text.empty()) return;
  TextDraw draw;
  draw.text = text;
  draw.box = box.bounds;
  draw.fontSize = fontSize * box.pixelsPerUnit;
  draw.color = drawnColor();
  draw.outline = outlineColor;
  draw.alignment = alignment;
  draw.wrap = wrap;
  out.push_back(DrawItem{draw});
}

}  // namespace m3
