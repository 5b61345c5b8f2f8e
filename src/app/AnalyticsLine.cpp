/*
 * Turns one line of text into an event in two steps: the whole text is parsed as JSON, then the
 * members of the object are walked and copied into the caller's AnalyticsLine. The first member of
 * a wrong kind ends the walk with its position in `error`, so after a false return the result can
 * be half filled and is not to be used. Members with other names are passed over.
 */
#include "app/AnalyticsLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/Json.h"

namespace m3 {

namespace {

std::string At(std::string_view what, size_t character) {
  return fmt::format("{} at character {}", what, character);
}

// A key's value: a text, number or boolean; a null is no value.
bool KeyValue(const JsonValue& json, std::optional<AnalyticsValue>& value, std::string& error) {
  switch (json.kind) {
    case JsonValue::Kind::Null:
      return true;
    case JsonValue::Kind::Boolean:
      value = json.boolean;
      return true;
    case JsonValue::Kind::Integer:
      value = json.integer;
      return true;
    case JsonValue::Kind::Real:
      value = json.real;
      return true;
    case JsonValue::Kind::Text:
      value = json.text;
      return true;
    default:
      error = At("expected a value", json.at);
      return false;
  }
}

}  // namespace

bool ReadAnalyticsLine(std::string_view text, AnalyticsLine& line, std::string& error) {
  line = {};
  // A line that is no object is told so before it is read as some other value.
  const size_t start = std::min(text.find_first_not_of(" \t\r\n"), text.size());
  // A blank line has no first character to find, so `start` was held to the text's length, beyond
  // which substr would throw. With "  [1]" start is 2 and the error names character 3, counting
  // from 1.
  if (!text.substr(start).starts_with('{')) {
    error = At("expected '{'", start + 1);
    return false;
  }
  JsonValue json;
  if (!ReadJson(text, json, error)) return false;
  bool haveEvent = false;
  for (const JsonMember& member : json.members) {
    const JsonValue& value = member.value;
    const auto notA = [&](std::string_view kind) {
      error = At(fmt::format("\"{}\" is not {}", member.name, kind), value.at);
      return false;
    };
    if (member.name == "event") {
      if (value.kind != JsonValue::Kind::Text) return notA("a text");
      line.event.name = value.text;
      haveEvent = true;
    } else if (member.name == "keys") {
      if (value.kind != JsonValue::Kind::Object) return notA("an object");
      for (const JsonMember& key : value.members) {
        std::optional<AnalyticsValue> keyValue;
        if (!KeyValue(key.value, keyValue, error)) return false;
        // A null leaves keyValue empty, so that key is dropped while the keys around it are kept.
        if (keyValue) line.event.keys.emplace_back(key.name, std::move(*keyValue));
      }
    } else if (member.name == "session") {
      if (value.kind != JsonValue::Kind::Text) return notA("a text");
      line.session = value.text;
    } else if (member.name == "level") {
      if (value.kind != JsonValue::Kind::Integer) return notA("a whole number");
      line.event.level = static_cast<int>(value.integer);
    } else if (member.name == "time" && value.IsNumber()) {
      line.event.time = value.Number();
    }
  }
  // Only once the whole line has been read is an event known to be missing.
  if (!haveEvent) {
    // The position is one past the end: for "{}" it is character 3.
    error = At("no \"event\"", text.size() + 1);
    return false;
  }
  return true;
}

}  // namespace m3
