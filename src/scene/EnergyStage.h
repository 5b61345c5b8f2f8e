#pragma once

namespace m3 {

class GameObject;
class LevelManager;
class SpriteLibrary;
class World;

// The energy bar hanging under the right end of the level's panel, its full flash (the control
// that fires it), the bubble character floating below it and the template of one throw.
void BuildEnergyStage(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                      GameObject& panel);

}  // namespace m3
