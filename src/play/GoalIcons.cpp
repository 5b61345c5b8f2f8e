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

}  // namespace m3
