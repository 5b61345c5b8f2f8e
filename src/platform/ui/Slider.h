#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace m3 {

class UiImage;

// A value between a minimum and a maximum, shown as the fill amount of its fill image (the first
// filled image of its subtree when it starts, unless given one). An interactable slider follows
// the pointer pressed on it along a horizontal or vertical fill; the game's bars are displays, so
// sliders are not interactable unless asked to be.
class Slider : public Component, public PointerReceiver {
 public:
  bool interactable = false;
  // Called with the new value whenever it changes.
  UiEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  // Where the value lies from the minimum (0) to the maximum (1); 0 for an empty range.
  float normalizedValue() const;
  // Each keeps the value inside the range.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetValue(float value);

  UiImage* fillImage() const { return fill_.get(); }
  void SetFillImage(UiImage* image);

 protected:
  void Start() override;

 private:
  void OnPointerDown(Vector2 screen) override { Follow(screen); }
  void OnPointerDrag(Vector2 screen, bool /*over*/) override { Follow(screen); }
  void OnPointerUp(Vector2 /*screen*/, bool /*over*/) override {}
  void Follow(Vector2 screen);
  void ShowValue() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool fillChosen_ = false;
  Ref<UiImage> fill_;
};

}  // namespace m3
