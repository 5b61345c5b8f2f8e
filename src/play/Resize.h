#pragma once

#include "platform/Component.h"

namespace m3 {

// On a sprite: stretched a tenth taller.
class Resize : public Component {
 protected:
  void Start() override;
};

}  // namespace m3
