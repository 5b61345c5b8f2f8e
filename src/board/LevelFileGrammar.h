#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// The keyed lines of a level file; every other line is a grid row.
enum class LevelKey : int32_t {
  Mode,
  Size,
  Limit,
  ColorLimit,
  Stars,
  CollectCount,
  CollectItems,
  BossNumber,
};
inline constexpr int kLevelKeyCount = 8;

// The key's word as the file writes it ("COLOR LIMIT").
std::string_view KeyWord(LevelKey key);

// Tested in a fixed order, first match wins; some tests include the space after the word, so
// "SIZE5/4" is a grid row. nullopt for a grid row.
std::optional<LevelKey> KeyOfLine(std::string_view line);

// The white space that trimming and number reading skip (a carriage return included).
bool IsWhiteSpace(char c);
std::string_view TrimWhiteSpace(std::string_view text);

// Every occurrence of the key's word removed, then trimmed.
std::string KeyedValue(std::string_view line, LevelKey key);

// Split at `separator` with empty pieces dropped ("/" between a key's parts, " " between a grid
// row's tokens); the views point into `text`.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

struct NumberRead {
  enum class Outcome { Number, NotNumber, OutOfRange };
  Outcome outcome = Outcome::NotNumber;
  int32_t value = 0;
};

// A signed 32-bit decimal with an optional sign and white space around it.
NumberRead ReadInt32(std::string_view part);

// Editors on some systems begin a UTF-8 file with one.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls visit(line, number) for every line between line feeds that is not empty, after a byte-order
// mark at the start. Numbers count every line of the text from 1, so they match what an editor
// shows.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!line.empty()) visit(line, number);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace m3
