#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace m3 {

class UiImage;

// The offer to continue fills itself when shown: the price, the buy button of the level's limit
// kind, and which of the level's goals are met.
class PreFailed : public Component {
 public:
  int FailedCost = 0;                   // the level controller's, taken when shown
  std::array<SpriteRef, 2> buyButtons;  // for a moves limit, for a time limit
  Ref<UiImage> buyButton;

 protected:
  void OnEnable() override;

 private:
  void ShowGoalMarks();
};

}  // namespace m3
