/*
 * Hands an image's state to the renderer as one sprite draw and can size its rectangle to the
 * sprite.
 */
#include "platform/ui/UiImage.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace m3 {

void UiImage::SetFillAmount(float amount) {
  // Written so that a value that is not a number fails the first test and gives 0.
  fillAmount_ = amount > 0 ? (amount < 1 ? amount : 1) : 0;
}

void UiImage::SetNativeSize() {
  auto* rectTransform = gameObject().GetComponent<RectTransform>();
  if (!sprite || !rectTransform) return;
  const Vector2 pixels = sprite->pixelSize();
  rectTransform->SetSizeWithCurrentAnchors(RectAxis::Horizontal, pixels.x);
  rectTransform->SetSizeWithCurrentAnchors(RectAxis::Vertical, pixels.y);
}

void UiImage::AddDraw(const UiScreenBox& box, std::vector<DrawItem>& out) const {
  SpriteDraw draw;
  draw.sprite = sprite.get();
  draw.position = box.position;
  draw.rotation = box.rotation;
  draw.size = box.size;
  draw.pivot = box.pivot;
  draw.color = drawnColor();
  draw.flipX = box.flipX;
  // A simple image leaves the draw's fill method at its default, though the fill amount is passed
  // on either way.
  if (type == ImageType::Filled) draw.fill = fillMethod;
  draw.fillAmount = fillAmount_;
  out.push_back(DrawItem{draw});
}

}  // namespace m3
