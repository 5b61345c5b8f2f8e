#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/Scenario.h"

namespace m3 {

class LevelManager;

// A key of the progress store the level writes, and its value; none when the store has no value.
struct StoredValue {
  std::string key;
  std::optional<int> value;
};

struct PlayReport {
  uint64_t seed = 0;
  std::vector<SwapOutcome> swaps;
  bool withReshuffles = false;
  int reshuffles = 0;          // boards with no move that were reshuffled
  int refusedSearchMoves = 0;  // searched moves the swap refused
  bool withCells = false;
  bool withInvariants = false;
  std::vector<std::string> invariants;  // of the board before the first move
  bool withStored = false;
  std::vector<StoredValue> stored;  // read back once the level has its result
  // energy and throws
  bool withFires = false;
  std::vector<FireOutcome> fires;  // each --fire, in order
  // shops and the offer to continue
  bool withContinues = false;
  std::vector<ContinueOutcome> continues;  // each offer answered, in order
  // boosts: each --pre-boost, --boost and --tap, in order
  std::vector<PreBoostOutcome> preBoosts;
  bool withBoosts = false;
  std::vector<BoostOutcome> boosts;
  std::vector<TapOutcome> taps;
  // ad networks: the ads put on the screen, by network and kind, with --ads
  bool withAds = false;
  AdTally ads;
  std::vector<VideoOutcome> videos;  // each --watch-video, in order
};

// The report as JSON (the format is in the README).
void PrintPlayReport(const LevelManager& level, const PlayReport& report, std::ostream& out);

}  // namespace m3
