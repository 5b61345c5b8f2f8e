/*
 * Recognises the lines of a level file and takes their values apart. KeyOfLine sorts a line by its
 * prefix, KeyedValue strips the key's word, SplitNonEmpty cuts the rest into parts, and ReadInt32
 * turns one part into a number. The functions share no state. The views from SplitNonEmpty point
 * into the caller's text, so the string from KeyedValue must outlive them.
 */
#include "board/LevelFileGrammar.h"

#include <array>
#include <charconv>
#include <system_error>

namespace m3 {

namespace {

struct KeyTest {
  LevelKey key;
  std::string_view prefix;
};

// The order decides which key a line gets when several could match.
constexpr std::array<KeyTest, kLevelKeyCount> kKeyTests = {{
    {LevelKey::Mode, "MODE"},
    {LevelKey::Size, "SIZE "},
    {LevelKey::Limit, "LIMIT"},
    {LevelKey::ColorLimit, "COLOR LIMIT "},
    {LevelKey::Stars, "STARS"},
    {LevelKey::CollectCount, "COLLECT COUNT "},
    {LevelKey::CollectItems, "COLLECT ITEMS "},
    {LevelKey::BossNumber, "BOSS NUMBER "},
}};

}  // namespace

std::string_view KeyWord(LevelKey key) {
  switch (key) {
    case LevelKey::Mode:
      return "MODE";
    case LevelKey::Size:
      return "SIZE";
    case LevelKey::Limit:
      return "LIMIT";
    case LevelKey::ColorLimit:
      return "COLOR LIMIT";
    case LevelKey::Stars:
      return "STARS";
    case LevelKey::CollectCount:
      return "COLLECT COUNT";
    case LevelKey::CollectItems:
      return "COLLECT ITEMS";
    case LevelKey::BossNumber:
      return "BOSS NUMBER";
  }
  return {};
}

std::optional<LevelKey> KeyOfLine(std::string_view line) {
  for (const KeyTest& test : kKeyTests) {
    if (line.starts_with(test.prefix)) return test.key;
  }
  return std::nullopt;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The word is cut out wherever it stands, not only at the front: "LIMIT 0/30" leaves " 0/30",
// trimmed to "0/30".
std::string KeyedValue(std::string_view line, LevelKey key) {
  const std::string_view word = KeyWord(key);
  std::string rest;
  rest.reserve(line.size());
  // Each search covers only the text after the last match, so a word formed by joining the kept
  // pieces stays.
  for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word)) {
    rest.append(line.substr(0, at));
    line.remove_prefix(at + word.size());
  }
  rest.append(line);
  return std::string(TrimWhiteSpace(rest));
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const size_t end = text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty()) pieces.push_back(piece);
    // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

NumberRead ReadInt32(std::string_view part) {
  std::string_view digits = TrimWhiteSpace(part);
  // from_chars takes a minus but no plus; "+-1" must still fail.
  if (digits.starts_with('+') && digits.size() > 1 && digits[1] != '-') digits.remove_prefix(1);
  NumberRead read;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, read.value);
  // Both outcomes need the whole part consumed: "12a" stays NotNumber, while "99999999999" is
  // OutOfRange and leaves value at 0.
  if (error == std::errc::result_out_of_range && stop == end) {
    read.outcome = NumberRead::Outcome::OutOfRange;
  } else if (error == std::errc() && stop == end) {
    read.outcome = NumberRead::Outcome::Number;
  }
  return read;
}

}  // namespace m3
