/*
 * Parses the ad networks' settings text in two nested loops, parts between semicolons and then
 * settings between commas, and hands each setting to ApplySetting. The first error ends the parse
 * and is returned as text. All changes go to copies, which replace the caller's settings only
 * after the last part has passed.
 */
#include "platform/ads/SimulatedAdFlag.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

namespace m3 {

namespace {

// Strips spaces only; a tab stays and makes the name or number around it bad.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "0.5s" fails, and so do "inf" and "nan", which
  // from_chars itself accepts.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// One "key=value" of a network; an error text, empty when good.
std::string ApplySetting(std::string_view item, SimulatedAdSettings& settings) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return fmt::format("\"{}\" is not key=value", item);
  const std::string_view key = Trimmed(item.substr(0, equals));
  const std::string_view text = Trimmed(item.substr(equals + 1));
  const std::optional<double> value = Number(text);
  if (key == "fill") {
    if (!value || *value < 0 || *value > 1)
      return fmt::format("\"{}\": fill is a share from 0 to 1", item);
    settings.fillRate = *value;
  } else if (key == "latency") {
    if (!value || *value < 0 || *value > 60)
      return fmt::format("\"{}\": latency is seconds from 0 to 60", item);
    settings.latency = *value;
  } else if (key == "fail") {
    // Compared as text, so "1.0" is refused although Number would read it.
    if (text != "0" && text != "1") return fmt::format("\"{}\": fail is 0 or 1", item);
    settings.failEverything = text == "1";
  } else {
    return fmt::format("\"{}\": unknown setting \"{}\" (fill, latency, fail)", item, key);
  }
  return {};
}

}  // namespace

std::string ApplyAdFlag(std::string_view networks, SimulatedAdSettings& admob,
                        SimulatedAdSettings& fb) {
  SimulatedAdSettings newAdmob = admob;
  SimulatedAdSettings newFb = fb;
  std::set<std::string_view> networksNamed;
  if (Trimmed(networks).empty()) return "the ad networks are empty";
  // The <= lets a trailing semicolon count as an empty part: in "admob:fill=1;" the next start is
  // 13, equal to the size, and the loop runs once more and reports it. Without the semicolon,
  // start ends one past the size and the loop stops.
  for (size_t start = 0; start <= networks.size();) {
    const size_t semicolon = std::min(networks.find(';', start), networks.size());
    const std::string_view part = Trimmed(networks.substr(start, semicolon - start));
    start = semicolon + 1;
    if (part.empty()) return "an empty part between semicolons";
    const size_t colon = part.find(':');
    // With no colon this is the whole part, so an unknown name is reported before missing settings
    // are.
    const std::string_view name = Trimmed(part.substr(0, colon));
    SimulatedAdSettings* settings = name == "admob" ? &newAdmob : name == "fb" ? &newFb : nullptr;
    if (!settings) return fmt::format("\"{}\": unknown network \"{}\" (admob, fb)", part, name);
    if (!networksNamed.insert(name).second)
      return fmt::format("\"{}\": {} is named twice", part, name);
    if (colon == std::string_view::npos)
      return fmt::format("\"{}\": no settings after {}", part, name);
    const std::string_view items = part.substr(colon + 1);
    std::set<std::string_view> keysNamed;
    // Runs at least once, so "admob:" is reported as an empty setting.
    for (size_t at = 0; at <= items.size();) {
      const size_t comma = std::min(items.find(',', at), items.size());
      const std::string_view item = Trimmed(items.substr(at, comma - at));
      at = comma + 1;
      if (item.empty()) return fmt::format("\"{}\": an empty setting", part);
      // An item without '=' is its own key here; ApplySetting then rejects it.
      const std::string_view key = Trimmed(item.substr(0, item.find('=')));
      if (!keysNamed.insert(key).second) return fmt::format("\"{}\": {} is set twice", part, key);
      if (std::string error = ApplySetting(item, *settings); !error.empty())
        return fmt::format("{}: {}", name, error);
    }
  }
  admob = std::move(newAdmob);
  fb = std::move(newFb);
  return {};
}

}  // namespace m3
