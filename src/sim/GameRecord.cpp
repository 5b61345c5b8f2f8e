/*
 * Turns a GameRecord into one comma-separated line and back. GameLine and ParseGameLine have to
 * agree on the order of the eleven fields, which kGamesHeader names in the same order. The last
 * field packs the cascade depths with ';', so the field count stays fixed however many moves a
 * game had. CPU time is not written, so a parsed record holds 0 there.
 */
#include "sim/GameRecord.h"

#include <fmt/format.h>

#include <charconv>

namespace m3 {

namespace {

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  // from_chars takes no leading blank or '+', and the test of `end` refuses trailing text, so
  // "12x" fails instead of reading as 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // With no separator left, `end` is npos and substr cuts the huge count to the rest of the
    // text. Empty text gives one empty field, not none.
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

std::string GameLine(const GameRecord& record) {
  return fmt::format("{},{},{},{},{},{},{},{},{},{},{}", record.level, record.run, record.seed,
                     record.timed ? "seconds" : "moves", record.won ? 1 : 0, record.stars,
                     record.left, record.score, record.reshuffles, record.moves,
                     fmt::join(record.cascadeDepths, ";"));
}

std::optional<GameRecord> ParseGameLine(std::string_view line, std::string& error) {
  const std::vector<std::string_view> fields = Split(line, ',');
  if (fields.size() != 11) {
    error = fmt::format("{} fields where a game has 11", fields.size());
    return std::nullopt;
  }
  GameRecord record;
  int won = 0;
  const bool numbers = ReadNumber(fields[0], record.level) && ReadNumber(fields[1], record.run) &&
                       ReadNumber(fields[2], record.seed) && ReadNumber(fields[4], won) &&
                       ReadNumber(fields[5], record.stars) && ReadNumber(fields[6], record.left) &&
                       ReadNumber(fields[7], record.score) &&
                       ReadNumber(fields[8], record.reshuffles) &&
                       ReadNumber(fields[9], record.moves);
  if (!numbers || (won != 0 && won != 1) || (fields[3] != "moves" && fields[3] != "seconds")) {
    error = "a field is not what the games file holds there";
    return std::nullopt;
  }
  record.won = won == 1;
  record.timed = fields[3] == "seconds";
  // A game without accepted moves has nothing here; Split would make one empty field of that, and
  // ReadNumber would refuse it.
  if (!fields[10].empty()) {
    for (std::string_view depth : Split(fields[10], ';')) {
      int steps = 0;
      if (!ReadNumber(depth, steps)) {
        error = fmt::format("'{}' is not a cascade depth", depth);
        return std::nullopt;
      }
      record.cascadeDepths.push_back(steps);
    }
  }
  return record;
}

}  // namespace m3
