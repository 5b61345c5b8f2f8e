#pragma once

#include "names/SceneNames.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"

namespace m3 {

class LevelManager;

// The board root's scale under the level camera (orthographic size 7, 9:16). The slide-in rests
// the root at x = -maxCols / 2.75 - 0.05, which centres a 9-column board (9.6 units between its
// outer cell centres) at 0.69; the board is then 7.45 units wide of the 7.9 on screen.
inline constexpr float kBoardRootScale = 0.69f;

// The sprites the board takes from the scene rather than from its templates.
struct BoardSprites {
  SpriteRef squareSprite1;
  SpriteRef doubleBlock;
  SpriteRef outline1;
  SpriteRef outline2;
  SpriteRef outline3;
};

// Registers the cell, block layer and obstacle templates; `sprites` holds the painted art kit.
BoardSprites RegisterBoardTemplates(World& world, const SpriteLibrary& sprites);

// The board root "GameField" at kBoardRootScale, with the slide-in's animation player and the
// audio source that plays the knock-away (the controller's blockDestroySound, which the scene
// takes from the sound kit's "block_destroy").
GameObject& CreateBoardRoot(World& world, GameObject* parent = nullptr);

// Points the level controller's board fields at those templates and sprites.
void AssignBoardTemplates(LevelManager& manager, const BoardSprites& sprites);

}  // namespace m3
