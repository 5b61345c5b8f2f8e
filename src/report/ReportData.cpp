/*
 * Prepares the sims for the report's sections: a label for each sim, and the sorted list of the
 * levels played. Labels run parallel to sims, so one index serves both.
 */
#include "report/ReportData.h"

#include <fmt/format.h>

#include <algorithm>

namespace m3 {

namespace {

// The bot's name; two sims of one bot are told apart by their seeds, else by their folders.
std::vector<std::string> LabelsOf(const std::vector<SimResults>& sims) {
  // The sim counts itself, so 1 means that no other is like it.
  const auto count = [&](auto same) { return std::count_if(sims.begin(), sims.end(), same); };
  std::vector<std::string> labels;
  for (const SimResults& sim : sims) {
    // Bots A with seed 1, A with seed 2 and B become "A (seed 1)", "A (seed 2)" and "B".
    if (count([&](const SimResults& other) { return other.bot == sim.bot; }) == 1)
      labels.push_back(sim.bot);
    else if (count([&](const SimResults& other) {
               return other.bot == sim.bot && other.seed == sim.seed;
             }) == 1)
      labels.push_back(fmt::format("{} (seed {})", sim.bot, sim.seed));
    else
      labels.push_back(fmt::format("{} ({})", sim.bot, sim.folder.filename().string()));
  }
  return labels;
}

}  // namespace

ReportData::ReportData(std::vector<SimResults> given) : sims(std::move(given)) {
  labels = LabelsOf(sims);
  for (const SimResults& sim : sims)
    for (const SimLevel& level : sim.levels)
      levels.push_back(level.level);
  // unique drops only neighbouring duplicates, so the sort must come first.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
}

const SimLevel* ReportData::Find(size_t sim, int level) const {
  // The result points into sims, so it holds only while they are not changed.
  for (const SimLevel& played : sims[sim].levels)
    if (played.level == level) return &played;
  return nullptr;
}

}  // namespace m3
