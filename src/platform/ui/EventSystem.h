#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace m3 {

// Hands the pointer to the interface. While it exists it is the world's pointer handler (the one
// created last, when there are several). A press that lands on a raycast target (UiRaycast) is
// taken from the game, so a tap on a button never reaches the board under it; it goes to the
// nearest control (Button, Slider) on the hit object or its parents, which keeps it until the
// pointer goes up.
class EventSystem : public Component, public PointerHandler {
 public:
  // Whether the pointer is over a raycast target now; false without an event system.
  static bool IsPointerOverUi(const World& world);

  void HandlePointer(Input& input) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Press(Input& input, Vector2 screen);
  void Drag(Vector2 screen);
  void Release(Vector2 screen);
  bool IsOver(const Component& control, Vector2 screen) const;

  Ref<Component> pressed_;
};

}  // namespace m3
