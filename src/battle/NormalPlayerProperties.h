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
// its moves, the point goal pieces fly to, and the placement to restore after a level. Added after
// the object's placement and its animation, which it takes when created.
class NormalPlayerProperties : public Component {
 public:
  enum class FaceDirection : int32_t { Forward = 0, Left = -1, Right = 1 };

  FaceDirection direction = FaceDirection::Forward;
  Ref<SkeletonAnimation> player;
  Ref<GameObject> parentTransform;
  std::string idle;
  std::string matchMovement;
  std::string winMovement;
  std::string loseMovement;
  Ref<GameObject> Mouth;
  Vector3 originalPosition;
  Vector3 originalScale;

  // dir: -1 the left slot, 1 the right one; a character facing the other way is mirrored.
  void ShowPlayer(int dir);
  void HidePlayer();
  void changeDirection(int flip);
  // Undoes the slot's placement and mirroring, and hides.
  void ResetPlayer();
  void GetOriginalScale();

 protected:
  void Awake() override;
};

}  // namespace m3
