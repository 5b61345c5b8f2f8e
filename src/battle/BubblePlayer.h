#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class SkeletonAnimation;

// The small character beside the energy bar, who throws when the energy is fired.
class BubblePlayer : public Component {
 public:
  std::string movAnim;  // the throw
  std::string idle;
  Ref<SkeletonAnimation> player;

  // The throw once, then idle again 1.5 s later.
  void DoMovement();
  void SetIdleState();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace m3
