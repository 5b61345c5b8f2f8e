#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/BoostType.h"

namespace m3 {

class GameObject;
class Square;

// The bomb boost's effect at the tapped piece. Its animation calls ShowEffect, then OnFinished
// with finishedType, which destroys the piece and lets the board fall.
class BoostAnimation : public Component {
 public:
  Ref<Square> square;      // the tapped cell
  Ref<GameObject> partcl;  // the burst ShowEffect left, gone a second later
  // The boost the animation's end event names.
  BoostType finishedType = BoostType::Bomb;
  std::string SpiralEffectPrefab;

  virtual void ShowEffect();
  void OnFinished(BoostType boostType);

 protected:
  void Awake() override;
  // The burst left at the effect's place.
  void LeaveBurst(const std::string& effect);
};

// The random colour boost's effect: the same, with the spiral burst, recolouring the plain
// pieces around the tapped one.
class RandomColorAnimation : public BoostAnimation {
 public:
  RandomColorAnimation() { finishedType = BoostType::Random_color; }
  void ShowEffect() override;
};

}  // namespace m3
