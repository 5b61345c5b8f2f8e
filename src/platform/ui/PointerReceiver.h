#pragma once

#include "platform/Vector.h"

namespace m3 {

// A control the event system hands a press to: the nearest one on the pressed element's object or
// its parents. It keeps the press until the pointer goes up, wherever the pointer goes.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void OnPointerDown(Vector2 screen) = 0;
  // Every frame the pointer stays down; over: it is over this control now.
  virtual void OnPointerDrag(Vector2 screen, bool over) = 0;
  virtual void OnPointerUp(Vector2 screen, bool over) = 0;
};

}  // namespace m3
