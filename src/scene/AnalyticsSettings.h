#pragma once

#include "platform/Vector.h"

namespace m3 {

class GameObject;
class SpriteLibrary;
class World;

// The analytics switch of the settings menu, under its sound and music switches.
void AddAnalyticsSwitch(World& world, const SpriteLibrary& sprites, GameObject& panel,
                        Vector2 position);

}  // namespace m3
