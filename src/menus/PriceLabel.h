#pragma once

#include <optional>
#include <string_view>

namespace m3 {

class GameObject;

// The whole number a label under `owner` at `path` shows, read past any "x " ("x 120" is 120);
// none, with a log line naming the label, when there is no such label or it holds no number.
std::optional<int> LabelNumber(const GameObject& owner, std::string_view path);

}  // namespace m3
