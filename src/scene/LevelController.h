#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// A level controller ready to build boards and pieces: the board's and the pieces' templates
// registered from the painted art kit, the controller made THIS, its template and sprite fields
// filled, and its board root made. The controller goes on `host` (the game puts it on the main
// camera), else on an object of its own.
LevelManager& CreateLevelController(World& world, const SpriteLibrary& sprites,
                                    GameObject* host = nullptr);

}  // namespace m3
