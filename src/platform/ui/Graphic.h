#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/animation/AlphaAnimated.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiLayout.h"

namespace m3 {

class Button;

// What a canvas draws in an object's rectangle: an image or a label. It needs a rect transform on
// its object; without one its rectangle is empty and it is neither drawn nor hit.
class Graphic : public Component, public AlphaAnimated {
 public:
  Color color;
  bool enabled = true;        // drawn and hit only while enabled
  bool raycastTarget = true;  // stops the pointer (EventSystem)

  // The colour drawn: color, tinted by the button that uses this graphic.
  Color drawnColor() const;

  void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
  AlphaAnimated* alphaAnimated() override { return this; }
  const Graphic* graphic() const override { return this; }

  virtual void AddDraw(const UiScreenBox& box, std::vector<DrawItem>& out) const = 0;

 private:
  friend class Button;
  Ref<const Button> tintedBy_;
};

}  // namespace m3
