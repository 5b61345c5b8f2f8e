#pragma once

#include "names/SceneNames.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"

namespace m3 {

class LevelManager;

// Registers the floating score label (a canvas label that pops up, rises and fades in its 0.3 s)
// and points the controller at it with the labels switched on and one outline colour per piece
// colour. Also fills the goal icons from the art kit with the pieces' own sprites, as goal
// recognition compares sprite names: 1 and 2 the ingredient kinds, c + 2 the collect colour c.
void RegisterScorePopupTemplate(World& world, const SpriteLibrary& sprites,
                                LevelManager& controller);

}  // namespace m3
