#pragma once

#include <array>
#include <vector>

#include "platform/Vector.h"

namespace m3 {

// The keys the game reads. Back is the device back key (Escape on the desktop).
enum class Key { Back, Space, W, L, M, U, LeftControl, Count };

// Input as one frame sees it. Backends queue events as they arrive; the frame applies them at its
// start, so every hook of a frame sees the same state.
class Input {
 public:
  // --- backend side
  void QueuePointerDown(Vector2 screen);
  void QueuePointerUp(Vector2 screen);
  void QueuePointerMove(Vector2 screen);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);

  // --- frame side
  void ApplyQueued();

  bool pointerPressed() const { return pointerPressed_; }    // went down this frame
  bool pointerReleased() const { return pointerReleased_; }  // went up this frame
  bool pointerHeld() const { return pointerHeld_; }
  Vector2 pointerPosition() const { return pointerPosition_; }

  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }

 private:
  enum class EventKind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    Vector2 position;
    Key key;
  };
  struct KeyState {
    bool down = false;
    bool up = false;
    bool held = false;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  std::vector<Event> queued_;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  bool pointerHeld_ = false;
  Vector2 pointerPosition_;
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace m3
