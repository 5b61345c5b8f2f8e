/*
 * Builds the texts of a sweep's result files, writes them to disk and reads the games file back.
 * SimJson, SimCsv, TimingJson and GamesCsv only return strings; WriteWholeFile puts a string in
 * place. The games file alone is read again, so its two halves must change together: SweepLine
 * with ParseSweepLine for the first line, GameLine with ParseGameLine for the games. ReadGamesFile
 * takes the sweep line, then the column names, then one record a line, and stops at the first line
 * that does not fit.
 */
#include "sim/SimFiles.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace m3 {

namespace {

constexpr std::string_view kGamesMark = "# match3 sim";

std::string LimitName(const LevelSummary& level) {
  return level.timed ? "seconds" : "moves";
}

// Writes six key=value words after the mark. ParseSweepLine splits them at white space, so no
// value may contain a blank.
std::string SweepLine(const Sweep& sweep) {
  return fmt::format("{} bot={} seed={} runs={} levels={} boosts={} shard={}/{}", kGamesMark,
                     sweep.bot, sweep.seed, sweep.runs, LevelListText(sweep.levels),
                     sweep.boosts ? "true" : "false", sweep.shard.index, sweep.shard.count);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The sweep of the games file's first line; false when it is not one.
bool ParseSweepLine(std::string_view line, Sweep& sweep) {
  if (!line.starts_with(kGamesMark)) return false;
  std::istringstream words{std::string(line.substr(kGamesMark.size()))};
  int found = 0;
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) return false;
    const std::string_view key = std::string_view(word).substr(0, equals);
    const std::string_view value = std::string_view(word).substr(equals + 1);
    bool good = true;
    if (key == "bot") {
      sweep.bot = value;
      good = !value.empty();
    } else if (key == "seed") {
      good = ReadNumber(value, sweep.seed);
    } else if (key == "runs") {
      good = ReadNumber(value, sweep.runs) && sweep.runs > 0;
    } else if (key == "levels") {
      std::string error;
      const auto levels = ParseLevelList(value, error);
      good = levels.has_value();
      if (levels) sweep.levels = *levels;
    } else if (key == "boosts") {
      good = value == "true" || value == "false";
      sweep.boosts = value == "true";
    } else if (key == "shard") {
      // "2/4" gives index 2 of 4, while "0/4" and "5/4" are refused. An index from 1 up to the
      // count also rules out a count of 0.
      const size_t slash = value.find('/');
      good = slash != std::string_view::npos &&
             ReadNumber(value.substr(0, slash), sweep.shard.index) &&
             ReadNumber(value.substr(slash + 1), sweep.shard.count) && sweep.shard.index >= 1 &&
             sweep.shard.index <= sweep.shard.count;
    } else {
      good = false;
    }
    if (!good) return false;
    ++found;
  }
  return found == 6;
}

}  // namespace

// Doubled braces in the format strings come out as single ones. Win rates get four decimals and
// the other fractions two, as in SimCsv.
std::string SimJson(const Sweep& sweep, const std::vector<LevelSummary>& levels) {
  std::string json = fmt::format(
      "{{\"bot\":\"{}\",\"seed\":{},\"runsPerLevel\":{},\"boosts\":{},\n \"levels\":[\n", sweep.bot,
      sweep.seed, sweep.runs, sweep.boosts ? "true" : "false");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& l = levels[i];
    json += fmt::format(
        "  {{\"level\":{},\"limit\":\"{}\",\"runs\":{},\"wins\":{},\"winRate\":{:.4f},"
        "\"winRateLow\":{:.4f},\"winRateHigh\":{:.4f},\n",
        l.level, LimitName(l), l.runs, l.wins, l.winRate, l.winRateLow, l.winRateHigh);
    json += fmt::format("   \"stars\":{{\"0\":{},\"1\":{},\"2\":{},\"3\":{}}},\n", l.stars[0],
                        l.stars[1], l.stars[2], l.stars[3]);
    json += fmt::format(
        "   \"leftOnWin\":{{\"mean\":{:.2f},\"p10\":{:.2f},\"p50\":{:.2f},\"p90\":{:.2f}}},\n",
        l.leftOnWin.mean, l.leftOnWin.p10, l.leftOnWin.p50, l.leftOnWin.p90);
    json += fmt::format(
        "   \"score\":{{\"p10\":{:.2f},\"p25\":{:.2f},\"p50\":{:.2f},\"p75\":{:.2f},"
        "\"p90\":{:.2f}}},\n",
        l.score.p10, l.score.p25, l.score.p50, l.score.p75, l.score.p90);
    json += fmt::format("   \"reshuffles\":{{\"mean\":{:.2f},\"max\":{}}},\n", l.reshufflesMean,
                        l.reshufflesMax);
    json += fmt::format("   \"cascadeDepth\":{{\"mean\":{:.2f},\"max\":{}}},\n", l.cascadeDepthMean,
                        l.cascadeDepthMax);
    // JSON allows no comma after the last item: of three levels, the first two get one.
    json += fmt::format("   \"moves\":{{\"mean\":{:.2f}}}}}{}\n", l.movesMean,
                        i + 1 < levels.size() ? "," : "");
  }
  json += " ]}\n";
  return json;
}

// The header, the format string and the arguments run in step over 25 columns, so a new figure has
// to go into the same place in all three.
std::string SimCsv(const std::vector<LevelSummary>& levels) {
  std::string csv =
      "level,limit,runs,wins,winRate,winRateLow,winRateHigh,stars0,stars1,stars2,stars3,"
      "leftOnWinMean,leftOnWinP10,leftOnWinP50,leftOnWinP90,scoreP10,scoreP25,scoreP50,scoreP75,"
      "scoreP90,reshufflesMean,reshufflesMax,cascadeDepthMean,cascadeDepthMax,movesMean\n";
  for (const LevelSummary& l : levels)
    csv += fmt::format(
        "{},{},{},{},{:.4f},{:.4f},{:.4f},{},{},{},{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},"
        "{:.2f},{:.2f},{:.2f},{:.2f},{},{:.2f},{},{:.2f}\n",
        l.level, LimitName(l), l.runs, l.wins, l.winRate, l.winRateLow, l.winRateHigh, l.stars[0],
        l.stars[1], l.stars[2], l.stars[3], l.leftOnWin.mean, l.leftOnWin.p10, l.leftOnWin.p50,
        l.leftOnWin.p90, l.score.p10, l.score.p25, l.score.p50, l.score.p75, l.score.p90,
        l.reshufflesMean, l.reshufflesMax, l.cascadeDepthMean, l.cascadeDepthMax, l.movesMean);
  return csv;
}

std::string TimingJson(int threads, double wallSeconds, const std::vector<LevelSummary>& levels) {
  std::vector<std::string> items;
  for (const LevelSummary& l : levels)
    items.push_back(fmt::format("{{\"level\":{},\"cpuMsPerGame\":{:.2f},\"cpuMsPerMove\":{:.2f}}}",
                                l.level, l.cpuMsPerGame, l.cpuMsPerMove));
  // Joining puts commas between the items only, and no levels at all give an empty list.
  return fmt::format("{{\"threads\":{},\"wallSeconds\":{:.2f},\"levels\":[{}]}}\n", threads,
                     wallSeconds, fmt::join(items, ","));
}

std::string GamesCsv(const Sweep& sweep, const std::vector<GameRecord>& records) {
  std::string csv = SweepLine(sweep) + "\n" + std::string(kGamesHeader) + "\n";
  for (const GameRecord& record : records)
    csv += GameLine(record) + "\n";
  return csv;
}

std::optional<GamesFile> ReadGamesFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  GamesFile games;
  std::string line;
  if (!std::getline(in, line) || !ParseSweepLine(line, games.sweep)) {
    error = fmt::format("{}:1: not the games file of a sweep (it starts '{}')", file.string(),
                        kGamesMark);
    return std::nullopt;
  }
  if (!std::getline(in, line) || line != kGamesHeader) {
    error = fmt::format("{}:2: the column names are not {}", file.string(), kGamesHeader);
    return std::nullopt;
  }
  // Counts from 3 because two lines are read already, so a message points to the line in the file.
  // A blank line is not skipped: it has one field and is refused.
  for (int number = 3; std::getline(in, line); ++number) {
    std::string reason;
    std::optional<GameRecord> record = ParseGameLine(line, reason);
    if (!record) {
      error = fmt::format("{}:{}: {}", file.string(), number, reason);
      return std::nullopt;
    }
    games.records.push_back(std::move(*record));
  }
  // getline fails on a read error as well as at the end of the file; without this test, a file
  // that broke off halfway would pass as a shorter one.
  if (in.bad()) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  return games;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& text,
                    std::string& error) {
  // The text goes to a neighbour of the target first, so a failed write leaves an earlier file as
  // it was. Being in the same folder, it can be renamed without a copy between file systems.
  const std::filesystem::path partial = file.string() + ".partial";
  // Binary mode keeps '\n' as it is, where Windows would otherwise write "\r\n".
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered text out now, so that a full disk shows up before the rename and not
  // after it.
  if (!(out << text) || !out.flush()) {
    error = fmt::format("cannot write {}", partial.string());
    return false;
  }
  // Windows may refuse to rename a file that is still open.
  out.close();
  std::error_code renameError;
  // Replaces a file already at the target, and the error code makes a failure come back as a
  // message instead of an exception.
  std::filesystem::rename(partial, file, renameError);
  if (renameError) {
    error = fmt::format("cannot write {}: {}", file.string(), renameError.message());
    return false;
  }
  return true;
}

}  // namespace m3
