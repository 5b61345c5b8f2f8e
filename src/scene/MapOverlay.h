#pragma once

namespace m3 {

class GameObject;
class SpriteLibrary;
class World;

// What the map shows over its path: the lives with the wait for the next one, gems and coins, and
// the settings button.
void AddMapOverlay(World& world, const SpriteLibrary& sprites, GameObject& levelsMap);

}  // namespace m3
