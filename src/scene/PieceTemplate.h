#pragma once

#include "names/SceneNames.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"

namespace m3 {

// Registers the piece and the time-bonus marker templates; `sprites` holds the painted art kit. The
// piece is tagged "Item" and has a sprite renderer, a box collider, the piece animator, its sprites
// for every colour and kind, and four hidden children: a sparkle, then the appear effects of a
// package, a horizontal stripe and a vertical stripe.
void RegisterPieceTemplates(World& world, const SpriteLibrary& sprites);

}  // namespace m3
