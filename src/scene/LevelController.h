#pragma once

namespace m3 {

class LevelManager;
class SpriteLibrary;
class World;

// A level controller ready to build boards and pieces: the board's and the pieces' templates
// registered from the painted art kit, the controller made THIS, its template and sprite fields
// filled, and its board root made.
LevelManager& CreateLevelController(World& world, const SpriteLibrary& sprites);

}  // namespace m3
