#pragma once

#include <string_view>

#include "match/ItemsTypes.h"

namespace m3 {

// The kind's name as written in the code ("HORIZONTAL_STRIPPED").
std::string_view ItemsTypeName(ItemsTypes type);

}  // namespace m3
