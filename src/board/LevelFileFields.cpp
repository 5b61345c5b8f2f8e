/*
 * Copies a parsed level file into the level's fields, or leaves them untouched if the file has
 * problems. Keyed lines are applied in file order, then the grid is laid out with the resulting
 * size.
 */
#include "board/LevelFileFields.h"

#include "platform/Log.h"

namespace m3 {

namespace {

// The casts to enumerations do no checking; they rely on ParseLevelFile having reported values out
// of range.
void ApplyKeyedLine(const KeyedLine& line, LevelFileFields& fields) {
  const auto& n = line.numbers;
  switch (line.key) {
    case LevelKey::Mode:
      fields.target = static_cast<Target>(n[0]);
      break;
    case LevelKey::Size:
      fields.maxCols = n[0];
      fields.maxRows = n[1];
      break;
    case LevelKey::Limit:
      fields.limitType = static_cast<LIMIT>(n[0]);
      fields.Limit = n[1];
      break;
    case LevelKey::ColorLimit:
      fields.colorLimit = n[0];
      break;
    case LevelKey::Stars:
      fields.star1 = n[0];
      fields.star2 = n[1];
      fields.star3 = n[2];
      break;
    case LevelKey::CollectCount:
      // With a single count only the first entry changes and the second keeps its earlier value.
      for (int i = 0; i < line.count; ++i)
        fields.ingrCountTarget[i] = n[i];
      break;
    case LevelKey::CollectItems:
      // The goal read here is the one set by an earlier MODE line or left from before; under any
      // other goal the items are dropped.
      for (int i = 0; i < line.count; ++i) {
        if (fields.target == Target::COLLECT)
          fields.collectItems[i] = static_cast<CollectItems>(n[i]);
        if (fields.target == Target::INGREDIENT)
          fields.ingrTarget[i] = static_cast<Ingredients>(n[i]);
      }
      break;
    case LevelKey::BossNumber:
      fields.BossNumber = n[0];
      fields.isBossLevel = true;
      Log::Write("BossNumber-------------------- - " + line.value);
      break;
  }
}

}  // namespace

bool ApplyLevelFile(const LevelFile& file, LevelFileFields& fields) {
  // Tested before anything is written, so a refused file cannot leave the fields half changed.
  if (file.HasProblems()) return false;
  for (const KeyedLine& line : file.keyedLines)
    ApplyKeyedLine(line, fields);
  // A good file has its one SIZE line before every grid row, so the rows can follow the keys.
  fields.levelSquaresFile = BoardCells(file, fields.maxCols, fields.maxRows);
  return true;
}

}  // namespace m3
