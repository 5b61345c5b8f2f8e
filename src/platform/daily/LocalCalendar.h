#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace m3 {

using Instant = std::chrono::system_clock::time_point;
// The wall clock a calendar reads; tests give a scripted one.
using WallClock = std::function<Instant()>;

// The date an instant falls on in the local time zone.
std::chrono::sys_days LocalDate(Instant when);
// The first instant of a local date: its midnight, or the first moment after a midnight that
// daylight saving skips.
Instant StartOfLocalDate(std::chrono::sys_days date);

// "2026-12-23T01:59:50Z": in UTC to the second, so a stored instant means the same after a change
// of time zone or daylight saving.
std::string InstantText(Instant when);
// None for anything that is not exactly that form of a real date and time.
std::optional<Instant> ParseInstant(std::string_view text);

}  // namespace m3
