#pragma once

#include <string>
#include <string_view>

#include "platform/ads/SimulatedAdNetwork.h"

namespace m3 {

// The two networks of our own as a player or a test sets them on the command line:
//   admob:fill=1,latency=0.5;fb:fill=0,fail=1
// Each part names a network ("admob" or "fb") and what to change of it: fill (0 to 1), latency
// (seconds, 0 to 60) and fail (0 or 1). Writes only what the text names, and nothing at all when
// the text is bad; returns the error naming the bad part, empty when good.
std::string ApplyAdFlag(std::string_view networks, SimulatedAdSettings& admob,
                        SimulatedAdSettings& fb);

}  // namespace m3
