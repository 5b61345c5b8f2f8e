/*
 * Converts between instants, dates in the local time zone and a fixed-width UTC text. LocalDate
 * and StartOfLocalDate use the C library's local-time calls, so their results follow the process's
 * time zone. InstantText and ParseInstant work in UTC, and the parser writes its own result out
 * again so that it accepts only the writer's exact form.
 */
#include "platform/daily/LocalCalendar.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace m3 {

namespace {

constexpr size_t kInstantTextLength = 20;  // "YYYY-MM-DDTHH:MM:SSZ"
// Within what the system clock's nanoseconds can count.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;

}  // namespace

std::chrono::sys_days LocalDate(Instant when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11.
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

Instant StartOfLocalDate(std::chrono::sys_days date) {
  const std::chrono::year_month_day civil{date};
  std::tm local{};
  local.tm_year = static_cast<int>(civil.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(civil.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(civil.day()));
  local.tm_isdst = -1;  // whatever the zone's rule is on that date
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string InstantText(Instant when) {
  // Floored, not truncated: half a second before 1970 becomes 1969-12-31T23:59:59Z rather than the
  // epoch.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text.data();
}

std::optional<Instant> ParseInstant(std::string_view text) {
  if (text.size() != kInstantTextLength) return std::nullopt;
  const std::string copy(text);
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // All six conversions succeed even when the last letter is not Z; the comparison with
  // InstantText below refuses that.
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2u:%2u:%2uZ", &year, &month, &day, &hour, &minute,
                  &second) != 6)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                         std::chrono::day{day}};
  // Checked before the sum: 2026-02-30 fails ok(), and a year such as 9999 would overflow a clock
  // that counts nanoseconds.
  if (year < kFirstYear || year > kLastYear || !date.ok() || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  const Instant when = std::chrono::sys_days{date} + std::chrono::hours{hour} +
                       std::chrono::minutes{minute} + std::chrono::seconds{second};
  // Signs, blanks and missing zeros that scanf lets through do not write back the same text.
  if (InstantText(when) != text) return std::nullopt;
  return when;
}

}  // namespace m3
