#pragma once

#include <vector>

#include "platform/Ref.h"

namespace m3 {

class Item;

// One straight line of three or more pieces of one colour.
using ItemGroup = std::vector<Ref<Item>>;

}  // namespace m3
