#pragma once

#include <cstdint>

namespace m3 {

// Which way a line is looked for through a cell: both ways, its row only, its column only.
enum class FindSeparating : int32_t { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

}  // namespace m3
