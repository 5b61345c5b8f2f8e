#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;

// The overlay shown once a first-time demo is closed by arming its boost: a pulsing hand points
// at the boost bar's button, then at the board, until a boost tap hides it.
class BoostHelp : public Component {
 public:
  Ref<GameObject> hand;

 protected:
  void OnEnable() override;
};

}  // namespace m3
