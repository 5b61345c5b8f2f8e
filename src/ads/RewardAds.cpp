#include "ads/RewardAds.h"

#include "platform/ui/UiImage.h"

namespace m3 {

void RewardAds::SetIconSprite(int i) {
  if (!icon || i < 0 || static_cast<size_t>(i) >= sprites.size()) return;
  icon->sprite = sprites[static_cast<size_t>(i)];
}

}  // namespace m3
