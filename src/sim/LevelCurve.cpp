/*
 * Reads a text of win-rate bands and holds measured win rates against them. ReadLevelCurve loads
 * the file and hands its bytes to ParseLevelCurve, which goes on after a bad line, so one pass
 * reports a problem for every bad line. Good lines still give bands when others fail, so a caller
 * has to ask HasProblems before using them. CurveMisses then matches the bands with the summaries
 * of a sweep by level and bot.
 */
#include "sim/LevelCurve.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/Device.h"

namespace m3 {

namespace {

// A curve is a line a level: anything larger is not one.
constexpr uintmax_t kLargestCurveFile = 1 << 20;

std::optional<double> ParseRate(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The range is tested inside a negation so that NaN, which from_chars reads from "nan", is
  // refused too: comparisons with NaN are false.
  if (!(value >= 0 && value <= 1)) return std::nullopt;
  return value;
}

std::optional<int> ParseLevel(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
    return std::nullopt;
  return value;
}

}  // namespace

LevelCurve ParseLevelCurve(std::string_view text, std::span<const std::string_view> bots) {
  LevelCurve curve;
  // The line of each level's accepted band. A line refused by an earlier check is not entered, so
  // a later good line for that level still counts.
  std::map<int, int> lineOfLevel;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // The last line may lack its '\n': `end` is then the text's size, and `start` moves past it
    // and ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words{std::string(line)};
    std::vector<std::string> fields;
    // Splitting at white space also drops the '\r' of a file with Windows line ends.
    for (std::string word; words >> word;)
      fields.push_back(word);
    if (fields.empty()) continue;
    const auto problem = [&](std::string message) {
      curve.problems.push_back({number, std::move(message)});
    };
    if (fields.size() != 4) {
      problem(fmt::format("a band is LEVEL BOT LOW HIGH, not {} words", fields.size()));
      continue;
    }
    // All three are parsed first, but the checks below stop at the first failure, so a line
    // reports one problem at most.
    const std::optional<int> level = ParseLevel(fields[0]);
    const std::optional<double> low = ParseRate(fields[2]);
    const std::optional<double> high = ParseRate(fields[3]);
    if (!level) {
      problem(fmt::format("the level is a whole number from 1, not {}", QuoteFileText(fields[0])));
      continue;
    }
    if (std::find(bots.begin(), bots.end(), fields[1]) == bots.end()) {
      problem(fmt::format("no bot is called {}; the bots are {}", QuoteFileText(fields[1]),
                          fmt::join(bots, ", ")));
      continue;
    }
    if (!low || !high) {
      problem(fmt::format("a win rate is a number from 0 to 1, not {}",
                          QuoteFileText(low ? fields[3] : fields[2])));
      continue;
    }
    // Equal ends pass: such a band is a single rate.
    if (*low > *high) {
      problem(fmt::format("the band's low end {} is above its high end {}", fields[2], fields[3]));
      continue;
    }
    if (const auto [at, fresh] = lineOfLevel.emplace(*level, number); !fresh) {
      problem(fmt::format("level {} has a band on line {} already", *level, at->second));
      continue;
    }
    curve.bands.push_back({*level, fields[1], *low, *high, number});
  }
  return curve;
}

LevelCurve ReadLevelCurve(const std::filesystem::path& file,
                          std::span<const std::string_view> bots) {
  const FileRead read = ReadFileUpTo(file, kLargestCurveFile);
  if (read.outcome != FileRead::Outcome::Read) {
    LevelCurve curve;
    curve.problems.push_back(
        {0, std::string(read.outcome == FileRead::Outcome::TooLarge ? "is too large for a curve"
                                                                    : kLevelFileUnreadable)});
    return curve;
  }
  return ParseLevelCurve(read.bytes, bots);
}

std::vector<std::string> CurveMisses(const LevelCurve& curve, std::string_view bot,
                                     const std::vector<LevelSummary>& levels) {
  std::vector<std::string> misses;
  for (const LevelSummary& level : levels) {
    const auto band = std::find_if(curve.bands.begin(), curve.bands.end(),
                                   [&](const CurveBand& b) { return b.level == level.level; });
    // Duplicates were refused in parsing, so the first band found for a level is its only one; if
    // it names another bot, the level goes unchecked.
    if (band == curve.bands.end() || band->bot != bot) continue;
    // For a band of 0.40 to 0.60, an interval of 0.30 to 0.45 overlaps and passes, 0.30 to 0.38 is
    // below and 0.62 to 0.70 above. Touching an end counts as inside.
    const bool below = level.winRateHigh < band->low;
    if (!below && level.winRateLow <= band->high) continue;
    misses.push_back(fmt::format(
        "level {}: {} won {:.4f} (95 % interval {:.4f} to {:.4f}) of {} games, {} its band {:.2f} "
        "to {:.2f}",
        level.level, bot, level.winRate, level.winRateLow, level.winRateHigh, level.runs,
        below ? "below" : "above", band->low, band->high));
  }
  return misses;
}

}  // namespace m3
