/*
 * Takes the level number out of a map button's name and shows it on a label inside that button.
 * MapLevelNumberOf does the parsing and is also used by MapTargetIcon.
 */
#include "menus/MapLevelNumber.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/map/MapText.h"

namespace m3 {

std::optional<int> MapLevelNumberOf(std::string_view buttonName) {
  std::string rest(buttonName);
  constexpr std::string_view kWord = kMapLevelButtonPrefix;
  // Erasing pulls the rest of the name down to the same position, so the search goes on from
  // there.
  for (size_t at = rest.find(kWord); at != std::string::npos; at = rest.find(kWord, at))
    rest.erase(at, kWord.size());
  int number = 0;
  const char* end = rest.data() + rest.size();
  const auto [stop, error] = std::from_chars(rest.data(), end, number);
  // from_chars stops at the first character that is not part of the number, so "12a" would pass
  // without the check against the end.
  if (rest.empty() || error != std::errc() || stop != end) {
    Log::Write(fmt::format("Map - the button \"{}\" has no level number", buttonName));
    return std::nullopt;
  }
  return number;
}

void MapLevelNumber::Start() {
  const GameObject* parent = gameObject().parent();
  const GameObject* button = parent ? parent->parent() : nullptr;
  auto* label = gameObject().GetComponent<MapText>();
  if (!button || !label) return;
  if (const auto number = MapLevelNumberOf(button->name())) label->text = std::to_string(*number);
}

}  // namespace m3
