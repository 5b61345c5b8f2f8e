#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelFileProblem.h"
#include "sim/LevelSummary.h"

namespace m3 {

// The win rates a designer aims a level at, for a named bot.
struct CurveBand {
  int level = 0;
  std::string bot;
  double low = 0;
  double high = 1;
  int line = 0;  // in the curve file

  friend bool operator==(const CurveBand&, const CurveBand&) = default;
};

// The designed curve: lines "LEVEL BOT LOW HIGH", rates from 0 to 1, one line a level; blank
// lines and text after '#' are left out.
struct LevelCurve {
  std::vector<CurveBand> bands;            // in file order
  std::vector<LevelFileProblem> problems;  // in line order; any problem refuses the file

  bool HasProblems() const { return !problems.empty(); }
};

// The curve in `text`, its bots checked against `bots`.
LevelCurve ParseLevelCurve(std::string_view text, std::span<const std::string_view> bots);
// The curve file, with the problem of line 0 when it cannot be read.
LevelCurve ReadLevelCurve(const std::filesystem::path& file,
                          std::span<const std::string_view> bots);

// One line per level of `levels` whose win-rate interval lies wholly outside its band for `bot`
// (its high end below the band or its low end above it); none when every level keeps to its band.
// Levels without a band for `bot` are not checked.
std::vector<std::string> CurveMisses(const LevelCurve& curve, std::string_view bot,
                                     const std::vector<LevelSummary>& levels);

}  // namespace m3
