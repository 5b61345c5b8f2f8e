/*
 * Turns a time point into local date and time text and back, to the whole second. Both directions
 * use the device's current time zone, so a text written in one zone and read in another gives a
 * different moment. Reading checks the shape, then the digits, then that the date exists, and
 * gives none at the first failure.
 */
#include "progress/LocalDateTime.h"

#include <fmt/chrono.h>

#include <ctime>

namespace m3 {

namespace {

// The digits of text[from, from + count); none unless every one is a digit.
std::optional<int> Digits(std::string_view text, size_t from, size_t count) {
  // Has no bounds check of its own: the caller compares the length with kForm first. "2026" builds
  // up as 2, 20, 202, 2026.
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string LocalDateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

std::optional<std::chrono::system_clock::time_point> ParseLocalDateTime(std::string_view text) {
  constexpr std::string_view kForm = "0000-00-00 00:00:00";
  if (text.size() != kForm.size()) return std::nullopt;
  // Only the separators are compared here; a '0' in kForm marks a digit place, which Digits
  // checks.
  for (size_t i = 0; i < kForm.size(); ++i)
    if (kForm[i] != '0' && text[i] != kForm[i]) return std::nullopt;
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::tm local{};
  // tm counts years from 1900 and months from 0, so 2026-03 is stored as 126 and 2.
  local.tm_year = *year - 1900;
  local.tm_mon = *month - 1;
  local.tm_mday = *day;
  local.tm_hour = *hour;
  local.tm_min = *minute;
  local.tm_sec = *second;
  // A negative value lets mktime work out whether daylight saving applies.
  local.tm_isdst = -1;
  // Copied because mktime rewrites its argument: 2026-02-31 comes back as 3 March, which differs
  // from the copy.
  const std::tm asked = local;
  const std::time_t seconds = std::mktime(&local);
  // mktime moves fields that are out of range into the next ones; a text whose fields moved
  // names no real moment.
  if (seconds == -1 || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
      local.tm_mday != asked.tm_mday || local.tm_hour != asked.tm_hour ||
      local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace m3
