#pragma once

#include <string_view>

#include "platform/Ref.h"

namespace m3 {

class GameObject;
class World;

// The child at `path` (hidden ones included) of the shown scene object `name`; none when either
// is missing, as scene objects the game looks up may not be in every scene.
GameObject* FindChildOf(const World& world, std::string_view name, std::string_view path);

// Whether a scene object looked up that way is there and shown.
bool IsShown(const GameObject* object);

// Shows or hides a scene reference; nothing when the scene supplies none.
void SetShown(const Ref<GameObject>& object, bool shown);

}  // namespace m3
