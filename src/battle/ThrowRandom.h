#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace m3 {

class Item;

// One thrown object: it flies to a plain piece drawn at random and destroys it on landing.
class ThrowRandom : public Component {
 public:
  Ref<Item> item;        // the piece it flies to
  Ref<Component> level;  // the level controller, told of the landing

  void StartThrow(Vector3 pos1, bool directFly);
  // Straight to the piece at 125 units a second, or at 5 when not directFly.
  Routine Fly(Vector3 pos1, bool directFly);
  void AnimCallBack();
};

}  // namespace m3
