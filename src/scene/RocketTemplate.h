#pragma once

namespace m3 {

class LevelManager;
class SpriteLibrary;
class World;

// Registers the rocket the level launches up a column, drawn from the painted art kit: the
// rocket nose up with a flickering flame under it, leaving a trail of smoke and embers where it
// has been. Points the controller's RocketEffectPrefab at it.
void RegisterRocketTemplate(World& world, const SpriteLibrary& sprites, LevelManager& controller);

}  // namespace m3
