/*
 * Turns a label's text into a number for callers that need the shown amount. A missing object, a
 * missing label and unreadable text all end in the same log line and an empty result.
 */
#include "menus/PriceLabel.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"

namespace m3 {

std::optional<int> LabelNumber(const GameObject& owner, std::string_view path) {
  const GameObject* child = owner.FindChild(path);
  const Label* label = child ? child->GetComponent<Label>() : nullptr;
  if (label) {
    std::string digits = label->text;
    for (size_t at = digits.find("x "); at != std::string::npos; at = digits.find("x "))
      digits.erase(at, 2);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The whole text must be digits with at most a leading minus: "12 gems" stops early, and empty
    // or overflowing text sets an error.
    if (error == std::errc() && stop == end) return value;
  }
  Log::Write(fmt::format("'{}/{}' shows no number", owner.name(), path));
  return std::nullopt;
}

}  // namespace m3
