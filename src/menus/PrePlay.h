#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;

// The level's goal on the pre-play popup, laid out each time the popup is shown.
class PrePlay : public Component {
 public:
  // The three goal panels; the ingredient panel has the icons "Ingr1" and "Ingr2".
  Ref<GameObject> blocksObject;
  Ref<GameObject> ingrObject;
  Ref<GameObject> scoreTargetObject;

  void InitTargets();

 protected:
  void OnEnable() override { InitTargets(); }
};

}  // namespace m3
