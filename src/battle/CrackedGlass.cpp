/*
 * Gives the overlay's image a random sprite from the first three of its list each time it is
 * enabled; an empty list leaves the image unchanged.
 */
#include "battle/CrackedGlass.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/ui/UiImage.h"

namespace m3 {

void CrackedGlass::OnEnable() {
  constexpr int kCracks = 3;
  const int count = std::min(kCracks, static_cast<int>(CrackedGlasses.size()));
  if (count == 0) return;
  if (auto* image = gameObject().GetComponent<UiImage>())
    image->sprite = CrackedGlasses[static_cast<size_t>(world().random().Range(0, count))];
}

}  // namespace m3
