#pragma once

#include "platform/Component.h"

namespace m3 {

// A decoration bird that hides itself when its own animation ends: the clip's last event calls
// "AnimationFinished".
class BirdAnimation : public Component {
 public:
  void AnimationFinished();

 protected:
  void Awake() override;
};

}  // namespace m3
