#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "progress/BoostType.h"
#include "scenario/SwapOrder.h"

namespace m3 {

// One step of the scenario, played in the order given: a swap, that many searched moves, a tap
// on the full energy bar's flash, a press on a boost bar button, a tap on a piece, or a video
// watched from a shop.
struct PlayAction {
  enum class Kind { Swap, RandomMoves, Fire, Boost, Tap, WatchVideo };
  Kind kind = Kind::Swap;
  SwapOrder swap{};                   // of a swap; the cell of a tap
  int moves = 0;                      // of searched moves
  BoostType boost = BoostType::None;  // of a boost press
  std::string shop{};                 // of a video: "lives", "gems" or "coins"
};

struct PlayOptions {
  std::optional<int> level;  // a shipped level, read from the assets
  std::string levelFile;
  uint64_t seed = 1;
  bool dump = false;
  std::string board;  // a piece layout laid over the filled board
  // With untilEnd and no searched moves among them, searched moves follow until the level ends.
  std::vector<PlayAction> actions;
  bool HasRandomMoves() const;
  // boosts: picked on the level-start menu before the level, in order
  std::vector<BoostType> preBoosts;
  bool checkInvariants = false;
  bool untilEnd = false;  // play on and wait for the result: Win or GameOver
  // shops and the offer to continue: each offer is paid with gems while they last.
  bool continueOffer = false;
  CommonOptions common;  // --data-dir, --assets and --log
  // ad networks: --ads NETWORKS, checked when parsed; empty for networks that never fill
  std::string ads;
};

// The words after "play"; an empty result when they make a valid command, else the reason.
std::string ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options);

}  // namespace m3
