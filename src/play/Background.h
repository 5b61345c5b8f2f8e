#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace m3 {

// On a UI image: shows the first of its pictures whenever it is shown during a level session.
class Background : public Component {
 public:
  std::vector<SpriteRef> pictures;

 protected:
  void OnEnable() override;
};

}  // namespace m3
