#pragma once

#include <string>
#include <vector>

#include "report/SimResults.h"

namespace m3 {

// The sims one report shows, side by side.
struct ReportData {
  explicit ReportData(std::vector<SimResults> sims);

  // A sim's level, or null when it did not play it.
  const SimLevel* Find(size_t sim, int level) const;

  std::vector<SimResults> sims;
  std::vector<std::string> labels;  // each sim's name in the legends: its bot, told apart
  std::vector<int> levels;          // every level any sim played, in order
};

}  // namespace m3
