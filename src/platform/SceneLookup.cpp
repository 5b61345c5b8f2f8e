/*
 * Null-tolerant helpers for scene objects: a null from the world lookup or an empty reference
 * passes through as null, false or no action.
 */
#include "platform/SceneLookup.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

GameObject* FindChildOf(const World& world, std::string_view name, std::string_view path) {
  const GameObject* object = world.Find(name);
  return object ? object->FindChild(path) : nullptr;
}

bool IsShown(const GameObject* object) {
  return object && object->activeInHierarchy();
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace m3
