#pragma once

#include <array>
#include <vector>

#include "platform/Vector.h"

namespace m3 {

// The keys the game reads. Back is the device back key (Escape on the desktop).
enum class Key { Back, Space, W, L, M, U, LeftControl, B, Count };

// The pointer as it really is, for the interface layer.
struct PointerState {
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  bool held = false;
  Vector2 position;
};

// One event a backend queued, as the frame takes it in.
enum class InputEventKind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Wheel };
struct InputEvent {
  InputEventKind kind;
  Vector2 position;  // the pointer's; a wheel's lines in x
  Key key;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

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
  // A mouse wheel's turn: lines, positive away from the user (scrolling up).
  void QueueWheel(float lines);

  // --- frame side
  // What the next ApplyQueued takes in, in the order it came.
  const std::vector<InputEvent>& queued() const { return queued_; }
  void ApplyQueued();

  // What the game sees of the pointer: nothing of a press the interface layer took, from its press
  // to its release, so a click on a button never reaches the board under it.
  bool pointerPressed() const { return pointer_.pressed && !taken_; }
  bool pointerReleased() const { return pointer_.released && !taken_; }
  bool pointerHeld() const { return pointer_.held && !taken_; }
  Vector2 pointerPosition() const { return pointer_.position; }

  // --- interface side
  const PointerState& rawPointer() const { return pointer_; }
  // Takes the current press (made this frame) for the interface layer.
  void TakePointer() { taken_ = true; }
  bool pointerTaken() const { return taken_; }

  // The wheel's lines turned this frame.
  float wheel() const { return wheel_; }

  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }

 private:
  using EventKind = InputEventKind;
  using Event = InputEvent;
  struct KeyState {
    bool down = false;
    bool up = false;
    bool held = false;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  std::vector<Event> queued_;
  PointerState pointer_;
  bool taken_ = false;
  float wheel_ = 0;
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace m3
