#pragma once

#include "platform/Component.h"

namespace m3 {

// On the board root: the end of the board's slide-in starts play.
class GameFieldAnim : public Component {
 public:
  void EndAnimGamField();

 protected:
  void Awake() override;
};

}  // namespace m3
