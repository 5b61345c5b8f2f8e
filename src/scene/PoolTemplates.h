#pragma once

#include "names/SceneNames.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"

namespace m3 {

class LevelManager;

// Registers the pools' members from the painted art kit: the bonus flower (a spinning flower with
// a trail of petals and its Flower behaviour), the star burst of a destroyed piece and the hit
// flash of an arrival. The two effects play from the start each time they are shown. Points the
// controller's flower, starPart and FeedCandy at them.
void RegisterPoolTemplates(World& world, const SpriteLibrary& sprites, LevelManager& controller);

}  // namespace m3
