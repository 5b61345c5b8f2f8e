#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;
class UiImage;

// The score bar: a filled image with three star markers placed at the level's star scores.
class ProgressBarScript : public Component {
 public:
  static inline Ref<ProgressBarScript> Instance;

  UiImage* slider = nullptr;  // the filled image on this object
  float maxWidth = 1;
  // Markers along the bar; the first child of each marks a reached star.
  std::array<Ref<GameObject>, 3> stars;

  void UpdateDisplay(float x);
  void AddValue(float x);
  // A full bar starts over from empty.
  bool IsFull();
  void ResetBar();
  void PrepareStars();

 protected:
  void OnEnable() override;

 private:
  float fill() const;
  void SetFill(float amount);
};

}  // namespace m3
