#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace m3 {

// The cracked-glass overlay of a boss attack: a different crack each time it shows.
class CrackedGlass : public Component {
 public:
  std::vector<SpriteRef> CrackedGlasses;

 protected:
  void OnEnable() override;
};

}  // namespace m3
