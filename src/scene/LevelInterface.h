#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The level's own canvas "Canvas" under the level root: the limit, goal and score panel, the
// banners and praise words, the pre-play popup, the first-time screens and the result menus,
// each wired into the controller's fields.
void BuildLevelInterface(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                         GameObject& levelRoot);

}  // namespace m3
