#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The shops, the offer to continue, the older offer and the game over screen, the reward screen
// and the desktop's test store; the map's balances open the shops, the result menus share.
// `canvasGlobal` holds the popups, `levelCanvas` the game over screen.
void AddShopMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                  GameObject& canvasGlobal, GameObject& levelCanvas, GameObject& levelsMap);

}  // namespace m3
