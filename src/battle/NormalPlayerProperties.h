#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace m3 {

class GameObject;
class SkeletonAnimation;

// What the battle layer knows of one roster character: its facing, its animation and the names of
// its moves, the point goal pieces fly to, and the placement to restore after a level.
class NormalPlayerProperties : public Component {
 public:
  enum class FaceDirection : int32_t { Forward = 0, Left = -1, Right = 1 };

  FaceDirection direction = FaceDirection::Forward;
  Ref<SkeletonAnimation> player;  // the object's own, taken before the first frame
  Ref<GameObject> parentTransform;
  std::string idle;
  std::string matchMovement;
  std::string winMovement;
  std::string loseMovement;
  Ref<GameObject> Mouth;
  Vector3 originalPosition;  // the local position before the first frame
  Vector3 originalScale;

 protected:
  void Start() override;
};

}  // namespace m3
