#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace m3 {

// The icon beside the limit: it tells moves from seconds.
class MovesLabel : public Component {
 public:
  std::vector<SpriteRef> sprites;  // entry 0 for a moves limit, 1 for a time limit

 protected:
  void OnEnable() override;
};

}  // namespace m3
