#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Resources.h"
#include "sim/GameRecord.h"
#include "sim/SimOptions.h"

namespace m3 {

// Plays the games of a sweep one after another in this process, each from a fresh progress store
// held in memory, so that no game sees another's progress nor touches the player's. The level
// files are read once for all of them.
class GamePlayer {
 public:
  GamePlayer(const Sweep& sweep, const std::filesystem::path& assets);

  // Run `run` of `level` to its result; none, with the reason, when the game went wrong.
  std::optional<GameRecord> Play(int level, int run, std::string& error);

 private:
  const Sweep& sweep_;
  Resources resources_;
};

}  // namespace m3
