#include "app/AnalyticsCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include "app/AnalyticsLine.h"
#include "platform/analytics/AnalyticsFile.h"
#include "platform/analytics/AnalyticsJson.h"

namespace m3 {

namespace {

struct LevelFunnel {
  int started = 0;
  int won = 0;
  int lost = 0;
  int adsShown = 0;
  int rewardsGranted = 0;
  int attemptsSinceWin = 0;  // starts since this level's last win
  int attemptsToWins = 0;    // summed over its wins
};

struct Funnel {
  std::map<int, LevelFunnel> levels;
  LevelFunnel noLevel;  // ads and rewards away from a level
  int problems = 0;
};

// The level an event counts under: its own, else the number a level event carries.
std::optional<int> LevelOf(const AnalyticsEvent& event) {
  if (event.level) return event.level;
  for (const auto& [key, value] : event.keys)
    if (key == "number")
      if (const auto* number = std::get_if<int64_t>(&value)) return static_cast<int>(*number);
  return std::nullopt;
}

void Count(Funnel& funnel, const AnalyticsEvent& event) {
  const std::optional<int> level = LevelOf(event);
  LevelFunnel& row = level ? funnel.levels[*level] : funnel.noLevel;
  if (event.name == "AdShown") {
    ++row.adsShown;
  } else if (event.name == "RewardGranted") {
    ++row.rewardsGranted;
  } else if (level && event.name == "LevelStart") {
    ++row.started;
    ++row.attemptsSinceWin;
  } else if (level && event.name == "LevelComplete") {
    ++row.won;
    // A win whose start is in no file read still took an attempt.
    row.attemptsToWins += std::max(row.attemptsSinceWin, 1);
    row.attemptsSinceWin = 0;
  } else if (level && event.name == "LevelFailed") {
    ++row.lost;
  }
}

// A folder's analytics files, the oldest first.
std::vector<std::filesystem::path> FolderFiles(const std::filesystem::path& folder) {
  static const std::regex rotated(R"(analytics\.([0-9]+)\.jsonl)");
  std::vector<std::pair<int, std::filesystem::path>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    std::smatch match;
    if (std::regex_match(name, match, rotated))
      found.emplace_back(-std::stoi(match[1]), entry.path());
    else if (name == AnalyticsFile::kFileName)
      found.emplace_back(0, entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> files;
  for (auto& [order, path] : found)
    files.push_back(std::move(path));
  return files;
}

void ReadFile(const std::filesystem::path& path, Funnel& funnel, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path)) {
    err << path.string() << ": cannot be read\n";
    ++funnel.problems;
    return;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    AnalyticsLine line;
    std::string error;
    if (!ReadAnalyticsLine(text, line, error)) {
      err << path.string() << ':' << number << ": not an analytics event: " << error << '\n';
      ++funnel.problems;
      continue;
    }
    Count(funnel, line.event);
  }
}

std::optional<double> MeanAttempts(const LevelFunnel& row) {
  if (row.won == 0) return std::nullopt;
  return static_cast<double>(row.attemptsToWins) / row.won;
}

void PrintTable(const Funnel& funnel, std::ostream& out) {
  const auto row = [&out](std::string_view level, const LevelFunnel& counts) {
    const std::optional<double> mean = MeanAttempts(counts);
    out << fmt::format("{:<6} {:>8} {:>6} {:>6} {:>14} {:>5} {:>8}\n", level, counts.started,
                       counts.won, counts.lost, mean ? fmt::format("{:.2f}", *mean) : "-",
                       counts.adsShown, counts.rewardsGranted);
  };
  out << fmt::format("{:<6} {:>8} {:>6} {:>6} {:>14} {:>5} {:>8}\n", "level", "started", "won",
                     "lost", "attempts/win", "ads", "rewards");
  for (const auto& [level, counts] : funnel.levels)
    row(std::to_string(level), counts);
  if (funnel.noLevel.adsShown > 0 || funnel.noLevel.rewardsGranted > 0) row("map", funnel.noLevel);
}

void PrintJson(const Funnel& funnel, std::ostream& out) {
  out << "{\n  \"levels\": [";
  bool first = true;
  for (const auto& [level, counts] : funnel.levels) {
    const std::optional<double> mean = MeanAttempts(counts);
    out << (first ? "\n" : ",\n")
        << fmt::format(
               "    {{\"level\": {}, \"started\": {}, \"won\": {}, \"lost\": {}, "
               "\"meanAttemptsToWin\": {}, \"adsShown\": {}, \"rewardsGranted\": {}}}",
               level, counts.started, counts.won, counts.lost,
               mean ? fmt::format("{}", *mean) : "null", counts.adsShown, counts.rewardsGranted);
    first = false;
  }
  out << (first ? "],\n" : "\n  ],\n")
      << fmt::format("  \"map\": {{\"adsShown\": {}, \"rewardsGranted\": {}}},\n",
                     funnel.noLevel.adsShown, funnel.noLevel.rewardsGranted)
      << fmt::format("  \"problems\": {}\n}}\n", funnel.problems);
}

}  // namespace

int RunAnalytics(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::vector<std::filesystem::path> paths;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg.starts_with("-")) {
      err << "analytics: unknown flag " << arg << '\n';
      return 2;
    } else {
      paths.emplace_back(arg);
    }
  }
  if (paths.empty()) {
    err << "analytics: name at least one analytics file or folder\n";
    return 2;
  }
  Funnel funnel;
  for (const auto& path : paths) {
    if (std::filesystem::is_directory(path)) {
      const auto files = FolderFiles(path);
      if (files.empty()) {
        err << path.string() << ": holds no analytics file\n";
        ++funnel.problems;
      }
      for (const auto& file : files)
        ReadFile(file, funnel, err);
    } else {
      ReadFile(path, funnel, err);
    }
  }
  if (json)
    PrintJson(funnel, out);
  else
    PrintTable(funnel, out);
  return funnel.problems > 0 ? 1 : 0;
}

}  // namespace m3
