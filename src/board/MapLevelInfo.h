#pragma once

#include <optional>
#include <string_view>

#include "board/LevelEnums.h"

namespace m3 {

// What the level map needs of a level file to choose its icon.
struct MapLevelInfo {
  std::optional<Target> target;    // from MODE
  std::optional<LIMIT> limitType;  // from the first part of LIMIT
};

// Reads only MODE and the first part of LIMIT; every other line is ignored. A value that does not
// read as one of its enumeration's values is left out.
MapLevelInfo ReadMapLevelInfo(std::string_view text);

}  // namespace m3
