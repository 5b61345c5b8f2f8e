#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/GameRecord.h"
#include "sim/LevelSummary.h"
#include "sim/SimOptions.h"

namespace m3 {

// The files a sweep writes into its folder: sim.json, sim.csv and timing.json from the summaries,
// games.csv from the games. Every number is written to a fixed number of decimals, so the same
// games give the same bytes.
std::string SimJson(const Sweep& sweep, const std::vector<LevelSummary>& levels);
std::string SimCsv(const std::vector<LevelSummary>& levels);
std::string TimingJson(int threads, double wallSeconds, const std::vector<LevelSummary>& levels);
// A first line with the sweep's arguments, the column names, then a line a game.
std::string GamesCsv(const Sweep& sweep, const std::vector<GameRecord>& records);

// The games file's sweep and records; none, with "file:line: reason", when it cannot be read or
// is not a games file.
struct GamesFile {
  Sweep sweep;
  std::vector<GameRecord> records;
};
std::optional<GamesFile> ReadGamesFile(const std::filesystem::path& file, std::string& error);

// Writes `text` to `file` through a temporary file renamed over it, so that a reader never sees
// half a file; false, with the reason, when it cannot.
bool WriteWholeFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace m3
