/*
 * Keeps a value inside a range and mirrors its share of that range onto a fill image. Range edits,
 * pointer input and direct sets all go through SetValue, which clamps, redraws the fill and only
 * then tells the listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace m3 {

float Slider::normalizedValue() const {
  return maxValue_ == minValue_ ? 0 : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  SetValue(value_);
  // SetValue returns early when the value still fits, yet its share of the range has moved: with a
  // value of 5 and a maximum of 10, raising the minimum from 0 to 4 takes the fill from 1/2 to
  // 1/6.
  ShowValue();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  SetValue(value_);
  ShowValue();
}

void Slider::SetValue(float value) {
  // The bounds may stand in reverse, so they are sorted before clamping.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  // Written so that a value that is not a number ends at the low end.
  const float clamped = value > low ? (value < high ? value : high) : low;
  // An unchanged value ends here, so a listener that sets the same value again starts no loop.
  if (clamped == value_) return;
  value_ = clamped;
  ShowValue();
  onValueChanged.Invoke(value_);
}

void Slider::SetFillImage(UiImage* image) {
  fillChosen_ = true;
  fill_ = image;
  ShowValue();
}

void Slider::Start() {
  // An image given before the start is kept, even a null one.
  if (fillChosen_) return;
  std::vector<UiImage*> images;
  gameObject().GetComponentsInChildren(images, true);
  const auto filled = std::find_if(images.begin(), images.end(), [](const UiImage* image) {
    return image->type == ImageType::Filled;
  });
  SetFillImage(filled == images.end() ? nullptr : *filled);
}

void Slider::Follow(Vector2 screen) {
  UiImage* image = fill_.get();
  if (!interactable || !image || image->fillMethod == FillMethod::Radial360) return;
  const auto* rectTransform = image->gameObject().GetComponent<RectTransform>();
  if (!rectTransform) return;
  const std::optional<Vector2> local = rectTransform->ScreenToLocalPoint(screen);
  const Rect rect = rectTransform->rect();
  if (!local || rect.width <= 0 || rect.height <= 0) return;
  // The rectangle starts at its lower-left corner relative to the pivot: with x -50 and width 200,
  // a local x of 0 gives 0.25. A pointer dragged past an end gives a share outside 0 to 1, which
  // SetValue clamps.
  const float along = image->fillMethod == FillMethod::Horizontal
                          ? (local->x - rect.x) / rect.width
                          : (local->y - rect.y) / rect.height;
  SetValue(minValue_ + (maxValue_ - minValue_) * along);
}

void Slider::ShowValue() const {
  if (UiImage* image = fill_.get()) image->SetFillAmount(normalizedValue());
}

}  // namespace m3
