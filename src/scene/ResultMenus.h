#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The animated result screens under their own parent: the win's celebration and the
// level-complete menu "MenuComplete" with its stars and "Next", the failure's banner and the
// level-failed menu "MenuFailed" with "Again".
void AddResultMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                    GameObject& canvas);

}  // namespace m3
