#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace m3 {

// The number `text` spells, all of it and nothing else; none for anything else, or out of range.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace m3
