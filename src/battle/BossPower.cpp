/*
 * Turns lines of a level and its health into a table indexed by level. Parse fills a local table
 * line by line and hands it over only once the whole text has passed.
 */
#include "battle/BossPower.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace m3 {

namespace {

// A whole positive number, nothing around it but spaces.
std::optional<int> PositiveNumber(std::string_view& rest) {
  while (rest.starts_with(' '))
    rest.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // A number too big for int fails like a missing one, as do 0 and negatives. The view moves past
  // the digits only on success, so the next call reads the number that follows.
  if (error != std::errc() || value <= 0) return std::nullopt;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return value;
}

}  // namespace

bool BossPower::Parse(std::string_view text, std::vector<int>& health, std::string& problem) {
  // A level number this far out is a typo, and would make a huge table.
  constexpr int kHighestLevel = 100000;
  std::vector<int> table;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    std::string_view rest = line;
    const std::optional<int> level = PositiveNumber(rest);
    const std::optional<int> points = level ? PositiveNumber(rest) : std::nullopt;
    if (!points || rest.find_first_not_of(' ') != std::string_view::npos ||
        *level > kHighestLevel) {
      problem = fmt::format("line {}: expected a level number and a health above 0, not '{}'",
                            lineNumber, line);
      return false;
    }
    // Skipped levels are filled with 0 and a repeated level keeps its last health: "1 30" then "4
    // 50" gives five entries, 0, 30, 0, 0, 50.
    if (table.size() <= static_cast<size_t>(*level)) table.resize(static_cast<size_t>(*level) + 1);
    table[static_cast<size_t>(*level)] = *points;
  }
  health = std::move(table);
  return true;
}

}  // namespace m3
