/*
 * Scans a level file's text for the goal and the limit kind without the full parse or its range
 * checks. Unusable values are skipped, so the rest of the file can be malformed.
 */
#include "board/MapLevelInfo.h"

#include <vector>

#include "board/LevelFileGrammar.h"

namespace m3 {

namespace {

std::optional<int32_t> FirstNumber(std::string_view line, LevelKey key) {
  const std::string value = KeyedValue(line, key);
  // The parts are views into value, which must stay alive until the number is read.
  const std::vector<std::string_view> parts = SplitNonEmpty(value, '/');
  if (parts.empty()) return std::nullopt;
  const NumberRead read = ReadInt32(parts.front());
  if (read.outcome != NumberRead::Outcome::Number) return std::nullopt;
  return read.value;
}

}  // namespace

MapLevelInfo ReadMapLevelInfo(std::string_view text) {
  MapLevelInfo info;
  ForEachLine(text, [&info](std::string_view line, int) {
    const auto key = KeyOfLine(line);
    if (key == LevelKey::Mode) {
      // A later usable line replaces an earlier one; an unusable one leaves it standing.
      if (const auto number = FirstNumber(line, *key); number && IsTargetValue(*number))
        info.target = static_cast<Target>(*number);
    } else if (key == LevelKey::Limit) {
      if (const auto number = FirstNumber(line, *key); number && IsLimitValue(*number))
        info.limitType = static_cast<LIMIT>(*number);
    }
  });
  return info;
}

}  // namespace m3
