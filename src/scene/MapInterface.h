#pragma once

namespace m3 {

class GameObject;
class MapView;
class SpriteLibrary;
class World;

// The level map under `levelsMap`: a winding path of `levels` buttons "Levels/Level1" ... from the
// bottom up, each with its number label "Label", its lock image "Lock" (with the number
// "Lock/Number" on it), the stars "Star1" ... "Star3" under it and its goal icon "TargetIcon",
// and the player's "Marker". Level 1's button starts open; the others start locked and open as
// the store says. The main camera, when there is one, gets the map camera that scrolls the map.
MapView& BuildLevelMap(World& world, const SpriteLibrary& sprites, GameObject& levelsMap,
                       int levels);

}  // namespace m3
