#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The first-time screens: the demo templates of levels 1 and 2 (normal and tall screens), the
// parent they are made under, and the instruction panel and hint arrow of level 26.
void AddHelpScreens(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                    GameObject& canvas);

}  // namespace m3
