#pragma once

#include "platform/render/DrawList.h"

namespace m3 {

class World;

// Gathers the frame's picture from every shown drawable of the world.
void BuildDrawList(const World& world, DrawList& out);

}  // namespace m3
