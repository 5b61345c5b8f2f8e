#pragma once

#include <chrono>
#include <cstdint>

#include "app/CommandLine.h"
#include "app/ProgramSetup.h"

namespace m3 {

// Opens the window and plays the demo scene in it. When no window can be opened it says so and
// runs the headless demo, unless a screenshot or a frame count was asked for: then it fails. The
// log tells how long after `started` the first frame was shown and the first press answered.
int RunDesktopGame(const GameOptions& options, ProgramSetup& setup, uint64_t seed,
                   std::chrono::steady_clock::time_point started);

}  // namespace m3
