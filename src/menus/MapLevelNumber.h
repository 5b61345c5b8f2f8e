#pragma once

#include <optional>
#include <string_view>

#include "platform/Component.h"

namespace m3 {

// The level number in the name of a map button ("Level12" is 12): the name without "Level",
// read as a whole number; none, with a log line naming it, when that is not one.
std::optional<int> MapLevelNumberOf(std::string_view buttonName);

// A label two levels below a map button, showing the button's level number.
class MapLevelNumber : public Component {
 protected:
  void Start() override;
};

}  // namespace m3
