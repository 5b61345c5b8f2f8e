#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// What stands above the board: the roster of characters with their anchors and top backgrounds,
// the bosses with theirs, the boss's health bar and the cracked glass of its attacks (on the
// level's canvas), the boss-health table from the assets, and the automatic opponent that hints
// at moves and makes the boss attack.
void BuildBattleStage(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                      GameObject& levelRoot, GameObject& levelCanvas);

}  // namespace m3
