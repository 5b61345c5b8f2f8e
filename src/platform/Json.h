#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

struct JsonMember;

// A JSON value read from text. It keeps where it starts, so a reader of a format built on JSON
// can say where a value is wrong, and whether a number was written whole or with a fraction.
struct JsonValue {
  enum class Kind { Null, Boolean, Integer, Real, Text, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  int64_t integer = 0;
  double real = 0;
  std::string text;
  std::vector<JsonValue> items;     // an array's
  std::vector<JsonMember> members;  // an object's, in the order written
  size_t at = 0;                    // the character it starts at, from 1

  bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
  // An integer or a real, as a real.
  double Number() const { return kind == Kind::Integer ? static_cast<double>(integer) : real; }
  // An object's member of that name (the first, should it be written twice), or null.
  const JsonValue* Find(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// Reads the one JSON value that `text` holds (space around it allowed); false with `error`
// saying what is wrong and at which character, from 1 ("expected ':' at character 12").
// Numbers without a fraction or an exponent read as integers; texts come out as UTF-8.
bool ReadJson(std::string_view text, JsonValue& value, std::string& error);

}  // namespace m3
