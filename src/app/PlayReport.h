#pragma once

#include <ostream>
#include <vector>

#include "app/Scenario.h"

namespace m3 {

class LevelManager;

struct PlayReport {
  uint64_t seed = 0;
  std::vector<SwapOutcome> swaps;
  bool withReshuffles = false;
  int reshuffles = 0;  // boards with no move that were reshuffled
  bool withCells = false;
  bool withInvariants = false;
  std::vector<std::string> invariants;  // of the board before the first move
};

// The report as JSON (the format is in the README).
void PrintPlayReport(const LevelManager& level, const PlayReport& report, std::ostream& out);

}  // namespace m3
