#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Resources.h"
#include "platform/Store.h"
#include "scenario/Scenario.h"
#include "sim/GameRecord.h"
#include "sim/SimOptions.h"

namespace m3 {

// Plays the games of a sweep one after another in this process, each from a fresh progress store
// held in memory, so that no game sees another's progress nor touches the player's. The
// assets are opened once for all of them. With the sweep's boosts, the player brings one of each
// pre-level boost into every game and picks them all; the bots themselves never use a boost.
class GamePlayer {
 public:
  GamePlayer(const Sweep& sweep, const std::filesystem::path& assets);

  // Run `run` of `level` to its result; none, with the reason, when the game went wrong.
  std::optional<GameRecord> Play(int level, int run, std::string& error);

 private:
  // The level open and ready for the first move; with boosts, through the level-start menu.
  bool Start(Scenario& scenario, Store& store, int number, std::string& error) const;

  const Sweep& sweep_;
  Resources resources_;
};

}  // namespace m3
