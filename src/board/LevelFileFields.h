#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/LevelEnums.h"
#include "board/LevelFile.h"
#include "board/SquareBlocks.h"

namespace m3 {

// What a level file fills in; the level controller inherits these fields. The defaults are the
// controller's before its first level.
struct LevelFileFields {
  Target target = Target::SCORE;
  int32_t maxCols = 9;
  int32_t maxRows = 9;
  std::vector<SquareBlocks> levelSquaresFile = std::vector<SquareBlocks>(9 * 9);  // row-major
  LIMIT limitType = LIMIT::MOVES;
  int32_t Limit = 30;
  int32_t colorLimit = 0;
  int32_t star1 = 0;
  int32_t star2 = 0;
  int32_t star3 = 0;
  std::array<int32_t, 2> ingrCountTarget{};
  std::array<CollectItems, 2> collectItems{};
  std::array<Ingredients, 2> ingrTarget{};
  int32_t BossNumber = 0;
  bool isBossLevel = false;
};

// Applies a file's lines in order over the fields as they stand: keys the file leaves out keep
// their values, and isBossLevel is only ever set. A file with problems changes nothing and gives
// false.
bool ApplyLevelFile(const LevelFile& file, LevelFileFields& fields);

}  // namespace m3
