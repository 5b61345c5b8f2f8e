#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace m3 {

class Graphic;

// A control that calls its click listeners once for a press and a release over it. It tints its
// target graphic (the graphic on its object when it starts, unless given one): normal, pressed
// while the pointer is down on it and over it, disabled while not interactable.
class Button : public Component, public PointerReceiver {
 public:
  UiEvent<> onClick;
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressed_ && over_; }
  Color tint() const;
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* graphic);

 protected:
  void Start() override;
  // A hidden button forgets its press.
  void OnDisable() override;

 private:
  void OnPointerDown(Vector2 screen) override;
  void OnPointerDrag(Vector2 screen, bool over) override;
  void OnPointerUp(Vector2 screen, bool over) override;

  bool pressed_ = false;
  bool over_ = false;
  bool targetChosen_ = false;
  Ref<Graphic> target_;
};

}  // namespace m3
