/*
 * Helpers that set, read and place goal icons, whichever component draws them; each accepts a null
 * icon.
 */
#include "play/GoalIcons.h"

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace m3 {

void SetIconSprite(GameObject* icon, const SpriteRef& sprite) {
  if (!icon) return;
  if (auto* image = icon->GetComponent<UiImage>()) image->sprite = sprite;
  if (auto* renderer = icon->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

std::string IconSpriteName(const GameObject* icon) {
  if (!icon) return {};
  SpriteRef sprite;
  // The interface image comes first: if it has no sprite the name is empty, even when the icon
  // also has a renderer.
  if (const auto* image = icon->GetComponent<UiImage>())
    sprite = image->sprite;
  else if (const auto* renderer = icon->GetComponent<SpriteRenderer>())
    sprite = renderer->sprite;
  return sprite ? sprite->name : std::string();
}

void SetLocalX(GameObject* icon, float x) {
  if (!icon) return;
  Vector3 local = icon->transform().localPosition();
  local.x = x;
  icon->transform().SetLocalPosition(local);
}

// Counts of 0 and 12 hide the first icon and put the second at x 0. With both goals open, or
// neither, nothing moves.
void CentreSingleGoal(const std::array<int32_t, 2>& counts, GameObject* icon1, GameObject* icon2) {
  if (counts[0] == 0 && counts[1] > 0) {
    if (icon1) icon1->SetActive(false);
    SetLocalX(icon2, 0);
  } else if (counts[0] > 0 && counts[1] == 0) {
    if (icon2) icon2->SetActive(false);
    SetLocalX(icon1, 0);
  }
}

}  // namespace m3
