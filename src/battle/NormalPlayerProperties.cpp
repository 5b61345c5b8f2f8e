#include "battle/NormalPlayerProperties.h"

#include "platform/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"

namespace m3 {

void NormalPlayerProperties::Start() {
  player = gameObject().GetComponent<SkeletonAnimation>();
  originalPosition = transform().localPosition();
}

}  // namespace m3
