#pragma once

namespace m3 {

class SpriteLibrary;
class World;

// The bomb's and the random colour's effects at a tapped piece, and the bursts they leave.
void RegisterBoostTemplates(World& world, const SpriteLibrary& sprites);

}  // namespace m3
