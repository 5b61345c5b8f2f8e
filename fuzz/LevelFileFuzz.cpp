// Any bytes through both readers: no crash, leak or undefined behaviour, and a file that reads
// without problems applies to a board of exactly its size and agrees with the map's reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/LevelFile.h"
#include "board/LevelFileFields.h"
#include "board/MapLevelInfo.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const m3::LevelFile file = m3::ParseLevelFile(text);
  const m3::MapLevelInfo map = m3::ReadMapLevelInfo(text);
  for (const m3::LevelFileProblem& problem : file.problems)
    Require(!m3::FormatLevelProblem("fuzz", problem).empty());

  m3::LevelFileFields fields;
  Require(m3::ApplyLevelFile(file, fields) == !file.HasProblems());
  if (file.HasProblems()) return 0;
  Require(fields.maxCols > 0 && fields.maxRows > 0);
  Require(fields.levelSquaresFile.size() ==
          static_cast<size_t>(fields.maxCols) * static_cast<size_t>(fields.maxRows));
  for (const m3::KeyedLine& line : file.keyedLines) {
    if (line.key == m3::LevelKey::Mode) Require(map.target == fields.target);
    if (line.key == m3::LevelKey::Limit) Require(map.limitType == fields.limitType);
  }
  return 0;
}
