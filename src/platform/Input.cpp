#include "platform/Input.h"

namespace m3 {

void Input::QueuePointerDown(Vector2 screen) {
  queued_.push_back({EventKind::PointerDown, screen, Key::Count});
}

void Input::QueuePointerUp(Vector2 screen) {
  queued_.push_back({EventKind::PointerUp, screen, Key::Count});
}

void Input::QueuePointerMove(Vector2 screen) {
  queued_.push_back({EventKind::PointerMove, screen, Key::Count});
}

void Input::QueueKeyDown(Key key) {
  queued_.push_back({EventKind::KeyDown, {}, key});
}

void Input::QueueKeyUp(Key key) {
  queued_.push_back({EventKind::KeyUp, {}, key});
}

void Input::QueueWheel(float lines) {
  queued_.push_back({EventKind::Wheel, {lines, 0}, Key::Count});
}

void Input::ApplyQueued() {
  // A taken press stays taken through the frame of its release.
  if (pointer_.released || !pointer_.held) taken_ = false;
  pointer_.pressed = false;
  pointer_.released = false;
  for (auto& key : keys_)
    key.down = key.up = false;
  wheel_ = 0;
  // A press and a release in the same frame are both seen; the pointer then is not held.
  for (const Event& event : queued_) {
    switch (event.kind) {
      case EventKind::PointerDown:
        taken_ = false;  // a new press starts as the game's
        pointer_.pressed = true;
        pointer_.held = true;
        pointer_.position = event.position;
        break;
      case EventKind::PointerUp:
        pointer_.released = true;
        pointer_.held = false;
        pointer_.position = event.position;
        break;
      case EventKind::PointerMove:
        pointer_.position = event.position;
        break;
      case EventKind::KeyDown:
        keys_[Index(event.key)].down = true;
        keys_[Index(event.key)].held = true;
        break;
      case EventKind::KeyUp:
        keys_[Index(event.key)].up = true;
        keys_[Index(event.key)].held = false;
        break;
      case EventKind::Wheel:
        wheel_ += event.position.x;
        break;
    }
  }
  queued_.clear();
}

}  // namespace m3
