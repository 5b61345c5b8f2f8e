/*
 * Routes the world's pointer to interface controls. HandlePointer splits each frame's state into
 * press, drag and release; a press remembers its control in pressed_, and later calls go to that
 * control with a fresh ray cast telling whether the pointer is still over it.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiRaycast.h"

namespace m3 {

namespace {

// The control that takes a press on this object: the nearest one here or up the parents.
Component* ControlOf(const GameObject& object) {
  for (const GameObject* current = &object; current; current = current->parent()) {
    for (const auto& component : current->components()) {
      if (dynamic_cast<PointerReceiver*>(component.get())) return component.get();
    }
  }
  return nullptr;
}

}  // namespace

bool EventSystem::IsPointerOverUi(const World& world) {
  return dynamic_cast<const EventSystem*>(world.pointerHandler()) &&
         RaycastUi(world, world.input().rawPointer().position);
}

void EventSystem::HandlePointer(Input& input) {
  const PointerState& pointer = input.rawPointer();
  // A press of an earlier frame ends before a new one starts.
  if (pointer.released && pressed_) Release(pointer.position);
  if (pointer.pressed) {
    Press(input, pointer.position);
    // Pressed and let go within one frame: the release follows at once, so a quick tap still
    // clicks.
    if (!pointer.held) Release(pointer.position);
  } else if (pointer.held) {
    Drag(pointer.position);
  }
}

void EventSystem::Awake() {
  world().SetPointerHandler(this);
}

void EventSystem::OnDestroy() {
  // A system created later may have taken over as handler and must stay in place.
  if (world().pointerHandler() == this) world().SetPointerHandler(nullptr);
}

void EventSystem::Press(Input& input, Vector2 screen) {
  const Graphic* hit = RaycastUi(world(), screen);
  if (!hit) return;
  // Taken before looking for a control: a plain panel without one still blocks the game.
  input.TakePointer();
  Component* control = ControlOf(hit->gameObject());
  pressed_ = control;
  if (control) dynamic_cast<PointerReceiver&>(*control).OnPointerDown(screen);
}

void EventSystem::Drag(Vector2 screen) {
  if (Component* control = pressed_.get()) {
    dynamic_cast<PointerReceiver&>(*control).OnPointerDrag(screen, IsOver(*control, screen));
  }
}

void EventSystem::Release(Vector2 screen) {
  Component* control = pressed_.get();
  // Cleared before the call, so listeners run with no press pending.
  pressed_ = nullptr;
  if (control)
    dynamic_cast<PointerReceiver&>(*control).OnPointerUp(screen, IsOver(*control, screen));
}

bool EventSystem::IsOver(const Component& control, Vector2 screen) const {
  const Graphic* hit = RaycastUi(world(), screen);
  // Compares controls, not graphics: sliding from a button's label to its background still counts
  // as over.
  return hit && ControlOf(hit->gameObject()) == &control;
}

}  // namespace m3
