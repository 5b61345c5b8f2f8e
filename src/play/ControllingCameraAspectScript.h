#pragma once

#include "platform/Component.h"

namespace m3 {

// On a camera: boxes the view to the tall layout's aspect, with bars at the sides on wider screens
// and above and below on narrower ones.
class ControllingCameraAspectScript : public Component {
 protected:
  void Start() override;
};

}  // namespace m3
