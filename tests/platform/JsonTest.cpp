/*
 * Feeds texts to ReadJson and checks either the JsonValue tree it fills or the message that comes
 * with a false return. A good text is checked for kinds, member order, decoded escapes and start
 * positions, a bad one for its exact message. Positions count from one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"

namespace m3 {
namespace {

TEST(JsonTest, ReadsNestedValuesKeepingOrderKindsAndWhereEachStarts) {
  JsonValue json;
  std::string error;
  ASSERT_TRUE(ReadJson(R"( {"b":[1, 2.50, -3e2], "a":{"t":"x\u00e9\ud83d\ude00\"","n":null},
                          "f":false} )",
                       json, error))
      << error;
  ASSERT_EQ(json.kind, JsonValue::Kind::Object);
  ASSERT_EQ(json.members.size(), 3u);
  EXPECT_EQ(json.members[0].name, "b");
  EXPECT_EQ(json.members[1].name, "a");
  EXPECT_EQ(json.at, 2u);

  const JsonValue& numbers = *json.Find("b");
  ASSERT_EQ(numbers.items.size(), 3u);
  EXPECT_EQ(numbers.items[0].kind, JsonValue::Kind::Integer);
  EXPECT_EQ(numbers.items[0].integer, 1);
  EXPECT_EQ(numbers.items[1].kind, JsonValue::Kind::Real);
  EXPECT_DOUBLE_EQ(numbers.items[1].Number(), 2.5);
  EXPECT_DOUBLE_EQ(numbers.items[2].Number(), -300);
  // The leading space is character 1, the brace 2, the bracket 7, so 2.50 starts at 11.
  EXPECT_EQ(numbers.items[1].at, 11u);

  const JsonValue& inner = *json.Find("a");
  // U+00E9 becomes two UTF-8 bytes; the surrogate pair joins into one four-byte character.
  EXPECT_EQ(inner.Find("t")->text, "x\xC3\xA9\xF0\x9F\x98\x80\"");
  EXPECT_EQ(inner.Find("n")->kind, JsonValue::Kind::Null);
  EXPECT_EQ(json.Find("f")->kind, JsonValue::Kind::Boolean);
  EXPECT_EQ(json.Find("missing"), nullptr);
}

TEST(JsonTest, NamesWhatIsWrongAndWhere) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Input that ends too soon is reported one past its end: "[1, 2" has five characters, so the
  // missing bracket is at 6. In the last case 64 brackets open and the 65th is refused.
  const Case cases[] = {
      {"", "expected a value at character 1"},
      {"{\"a\" 1}", "expected ':' at character 6"},
      {"[1, 2", "expected ']' at character 6"},
      {"{\"a\":1,}", "expected '\"' at character 8"},
      {"[1] [2]", "text after the value at character 5"},
      {"[1.2.3]", "a malformed number at character 2"},
      {"[99999999999999999999]", "a malformed number at character 2"},
      {"[1e999]", "a malformed number at character 2"},
      {"\"abc", "an unterminated text at character 5"},
      {"\"a\\qb\"", "an unknown escape at character 4"},
      {"\"\\u12\"", "a malformed \\u escape at character 4"},
      {"\"a\tb\"", "a control character in a text at character 4"},
      {std::string(65, '[') + std::string(65, ']'), "values nested too deeply at character 65"},
  };
  for (const Case& c : cases) {
    JsonValue json;
    std::string error;
    EXPECT_FALSE(ReadJson(c.text, json, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(JsonTest, ALoneSurrogateBecomesTheReplacementCharacter) {
  JsonValue json;
  std::string error;
  // The x after the lone half must survive as itself.
  ASSERT_TRUE(ReadJson(R"("\ud83dx")", json, error)) << error;
  EXPECT_EQ(json.text, "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace m3
