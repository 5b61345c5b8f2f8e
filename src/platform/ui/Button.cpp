/*
 * Tracks one press through the pointer calls and fires onClick on release, while drawn graphics
 * ask for the tint.
 */
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace m3 {

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

void Button::SetTargetGraphic(Graphic* graphic) {
  targetChosen_ = true;
  // Lets go of the old graphic only if no other button has claimed it since.
  if (Graphic* old = target_.get(); old && old->tintedBy_ == this) old->tintedBy_ = nullptr;
  target_ = graphic;
  if (graphic) graphic->tintedBy_ = this;
}

void Button::Start() {
  if (!targetChosen_) SetTargetGraphic(gameObject().GetComponent<Graphic>());
}

void Button::OnDisable() {
  pressed_ = false;
  over_ = false;
}

void Button::OnPointerDown(Vector2 /*screen*/) {
  // A press that starts while disabled never clicks, even if the button is enabled before the
  // release.
  pressed_ = interactable;
  over_ = true;
}

void Button::OnPointerDrag(Vector2 /*screen*/, bool over) {
  over_ = over;
}

void Button::OnPointerUp(Vector2 /*screen*/, bool over) {
  const bool click = pressed_ && over && interactable && shown();
  pressed_ = false;
  over_ = false;
  if (click) onClick.Invoke();
}

}  // namespace m3
