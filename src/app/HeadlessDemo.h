#pragma once

#include <cstdint>
#include <ostream>

#include "platform/World.h"

namespace m3 {

// A short scene run without a window: pieces drop in, land and go, with routines, delayed calls
// and the store doing their work. It prints what happened.
int RunHeadlessDemo(const Services& services, uint64_t seed, std::ostream& out);

}  // namespace m3
