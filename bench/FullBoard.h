/*
 * Builds the full board, 81 pieces in all, that the match and move search benchmarks start from.
 * The level is applied before the squares are generated, and the squares before the pieces that
 * fill them.
 */
#pragma once

#include <vector>

#include "art/ArtKit.h"
#include "board/LevelFile.h"
#include "match/Item.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {

inline constexpr const char* kFullBoardLevel =
    "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 5\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n";

// A built 9 x 9 board with a piece in every cell, the pieces' colours not chosen yet.
struct FullBoard {
  FullBoard() : world(1) {
    PaintArtKit(sprites, 32);
    level = &CreateLevelController(world, sprites);
    ApplyLevelFile(ParseLevelFile(kFullBoardLevel), *level);
    level->GenerateLevel();
    level->GenerateNewItems(false);
    for (Item* piece : level->GetItems())
      pieces.push_back(piece);
  }

  // Declared before the world and so destroyed after it: the controller living in that world was
  // created with these sprites.
  SpriteLibrary sprites;
  World world;
  LevelManager* level = nullptr;
  std::vector<Item*> pieces;
};

}  // namespace m3
