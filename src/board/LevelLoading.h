#pragma once

#include <string_view>

#include "board/LevelFile.h"

namespace m3 {

struct BoardState;

// Logs the file's problems as coming from `resource`; a malformed or out-of-range file is refused
// whole (false) and the board keeps the last good level. An accepted file empties the cells,
// which do not fit the new size.
bool ApplyLevel(const LevelFile& file, std::string_view resource, BoardState& board);

}  // namespace m3
