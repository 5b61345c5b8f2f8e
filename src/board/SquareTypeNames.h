#pragma once

#include <string>

#include "board/SquareTypes.h"

namespace m3 {

// The kind's name as the code spells it ("SOLIDBLOCK"); a value outside the list reads as its
// number.
std::string SquareTypeName(SquareTypes type);

}  // namespace m3
