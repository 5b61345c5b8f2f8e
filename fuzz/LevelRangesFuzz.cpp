// Any bytes through the reader the game and the checker share: what it accepts, the game loads,
// and every value the level leaves in the fields lies inside what the game plays. The fields
// start poisoned, so a key the reader let go missing shows as a value out of range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/LevelFile.h"
#include "board/LevelFileFields.h"
#include "board/LevelRanges.h"
#include "board/MapLevelInfo.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

m3::LevelFileFields Poisoned() {
  m3::LevelFileFields fields;
  fields.target = static_cast<m3::Target>(-1);
  fields.maxCols = -1;
  fields.maxRows = -1;
  fields.limitType = static_cast<m3::LIMIT>(-1);
  fields.Limit = -1;
  fields.colorLimit = -1;
  fields.star1 = fields.star2 = fields.star3 = -1;
  return fields;  // the goal's counts and items start at zero, as the level's preparation leaves
                  // them
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace m3;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelFile grammar = ParseLevelFile(text);
  const LevelFile file = ReadLevelFile(text);
  // The ranges only ever add problems, and only to a file that reads.
  if (grammar.HasProblems()) Require(file.problems == grammar.problems);

  LevelFileFields fields = Poisoned();
  Require(ApplyLevelFile(file, fields) == !file.HasProblems());
  if (file.HasProblems()) return 0;

  Require(kColumns.Holds(fields.maxCols) && kRows.Holds(fields.maxRows));
  Require(fields.levelSquaresFile.size() ==
          static_cast<size_t>(fields.maxCols) * static_cast<size_t>(fields.maxRows));
  Require(IsTargetValue(static_cast<int32_t>(fields.target)));
  Require(fields.limitType == LIMIT::MOVES
              ? kMoves.Holds(fields.Limit)
              : fields.limitType == LIMIT::TIME && kSeconds.Holds(fields.Limit));
  Require(kColours.Holds(fields.colorLimit));
  Require(kStarScores.Holds(fields.star1) && kStarScores.Holds(fields.star3));
  Require(fields.star1 < fields.star2 && fields.star2 < fields.star3);
  for (size_t slot = 0; slot < 2; ++slot) {
    const int32_t count = fields.ingrCountTarget[slot];
    Require(kCollectCounts.Holds(count));
    const auto item = static_cast<int32_t>(fields.collectItems[slot]);
    const auto ingredient = static_cast<int32_t>(fields.ingrTarget[slot]);
    if (fields.target == Target::COLLECT) {
      Require(item >= 0 && item <= fields.colorLimit);
      Require(count == 0 || item > 0);
    }
    if (fields.target == Target::INGREDIENT) {
      Require(ingredient == 0 || ingredient == static_cast<int32_t>(slot) + 1);
      Require(count == 0 || ingredient > 0);
    }
  }
  if (fields.target == Target::COLLECT || fields.target == Target::INGREDIENT)
    Require(fields.ingrCountTarget[0] > 0 || fields.ingrCountTarget[1] > 0);
  const auto& cells = fields.levelSquaresFile;
  if (fields.target == Target::BLOCKS) {
    Require(std::any_of(cells.begin(), cells.end(), [](const SquareBlocks& cell) {
      return cell.block == SquareTypes::BLOCK || cell.block == SquareTypes::DOUBLEBLOCK;
    }));
  }
  Require(std::any_of(cells.begin(), cells.end(),
                      [](const SquareBlocks& cell) { return TakesPieces(BuiltKind(cell)); }));
  if (fields.isBossLevel) Require(kBossNumbers.Holds(fields.BossNumber));

  const MapLevelInfo map = ReadMapLevelInfo(text);
  Require(map.target == fields.target && map.limitType == fields.limitType);
  return 0;
}
