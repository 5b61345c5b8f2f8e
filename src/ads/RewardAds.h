#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "progress/RewardIcon.h"

namespace m3 {

class UiImage;

// The reward screen's picture of what a video paid.
class RewardAds : public Component, public RewardIcon {
 public:
  std::vector<SpriteRef> sprites;  // 0: gems, 1: a life
  Ref<UiImage> icon;

  void SetIconSprite(int i) override;
};

}  // namespace m3
