#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace m3 {

enum class ImageType { Simple, Filled };

// A sprite stretched over its object's rectangle, or without one a plain rectangle in its colour.
// A filled image shows only its fill amount of the sprite, along the fill method.
class UiImage final : public Graphic {
 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  // Sizes the rectangle to the sprite's pixels (one canvas unit a pixel); nothing without a
  // sprite or a rect transform.
  void SetNativeSize();

  void AddDraw(const UiScreenBox& box, std::vector<DrawItem>& out) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace m3
