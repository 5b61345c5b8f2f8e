#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The level's boost bar along the bottom of its canvas, wired into the controller's InGameBoosts,
// with the empty boost and the boost help overlay of the first-time demos.
void AddBoostBar(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                 GameObject& canvas);

// The three pre-level boost buttons of the level-start menu, "Boost1" to "Boost3" under `anchor`.
void AddPreLevelBoosts(World& world, const SpriteLibrary& sprites, GameObject& anchor);

}  // namespace m3
