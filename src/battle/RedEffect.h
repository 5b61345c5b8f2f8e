#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// The flash of a full energy bar; a tap on it fires the energy.
class RedEffect : public Component {
 public:
  Ref<Component> level;  // the level controller, whose battle state fires

  // Three throws from the bubble character, each at a plain piece; outside play only a log line.
  void FirePower();
};

}  // namespace m3
