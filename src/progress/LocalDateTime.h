#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace m3 {

// A moment as local date and time text, "2026-03-04 05:06:07": one fixed form whatever the
// device's language, so the next start can read it back.
std::string LocalDateTimeText(std::chrono::system_clock::time_point when);

// The moment of a text in exactly that form; none for any other text or a date that does not
// exist (a 31 February, or a local time skipped by a clock change).
std::optional<std::chrono::system_clock::time_point> ParseLocalDateTime(std::string_view text);

}  // namespace m3
