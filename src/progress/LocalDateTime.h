#pragma once

#include <chrono>
#include <string>

namespace m3 {

// A moment as local date and time text, "2026-03-04 05:06:07": one fixed form whatever the
// device's language, so the next start can read it back.
std::string LocalDateTimeText(std::chrono::system_clock::time_point when);

}  // namespace m3
