#pragma once

#include "names/SceneNames.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"

namespace m3 {

class LevelManager;

// Registers the effects destruction leaves, drawn from the painted art kit and sized for the board
// root's scale: the flash of a piece, the package's firework (its sparks take the start colour),
// the striped beam along a row (turned for a column) and the rocket's fire. Points the
// controller's stripesEffect and FireEffect at them and gives it one firework tint per piece
// colour in scoresColors.
void RegisterEffectTemplates(World& world, const SpriteLibrary& sprites, LevelManager& controller);

}  // namespace m3
