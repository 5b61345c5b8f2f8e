#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The navigation menus under the global canvas: the level-start menu "MenuPlay", "Settings" and
// the pause menu "MenuPause" with the sound and music switches, and the picture-book "Tutorial";
// and the pause and settings entry points (GUIEvents).
void AddMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
              GameObject& canvasGlobal);

}  // namespace m3
