#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/render/Sprite.h"

namespace m3 {

class GameObject;

// Goal panels are shown twice, in the pre-play popup and over the board; both set their icons
// the same way.

// Goal icons are interface images in a panel, or sprites where a scene draws them in the world.
void SetIconSprite(GameObject* icon, const SpriteRef& sprite);
std::string IconSpriteName(const GameObject* icon);
void SetLocalX(GameObject* icon, float x);

// With one goal left its icon alone shows, in the middle.
void CentreSingleGoal(const std::array<int32_t, 2>& counts, GameObject* icon1, GameObject* icon2);

// Two goals of the same kind are played as one.
template <class Kind>
void MergeEqualGoals(std::array<int32_t, 2>& counts, std::array<Kind, 2>& kinds) {
  if (counts[0] > 0 && counts[1] > 0 && kinds[0] == kinds[1]) {
    counts[0] += counts[1];
    counts[1] = 0;
    kinds[1] = Kind{};
  }
}

}  // namespace m3
