#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scenario/Scenario.h"

namespace m3 {

class Bot;

// Plays a level with a bot, one move at a time: the bot's choices in its order until the game
// accepts one; with none accepted, the possible-move search's move, and a board without one waits
// for the opponent's reshuffle.
class BotPlayer {
 public:
  BotPlayer(Scenario& scenario, Bot& bot) : scenario_(scenario), bot_(bot) {}

  // One move; none, with the reason in `error`, when the board does not settle, and none with
  // `error` empty when the level ended while its board waited for the reshuffle.
  std::optional<SwapOutcome> Move(std::string& error);
  // Moves until the level ends, `afterMove` seeing each, then runs on to its result. False with
  // the reason in `error` when a move fails, the level does not end within `mostMoves` or has no
  // result.
  bool Play(int mostMoves, const std::function<void(const SwapOutcome&)>& afterMove,
            std::string& error);
  // Accepted moves so far.
  int moves() const { return moves_; }

 private:
  Scenario& scenario_;
  Bot& bot_;
  int moves_ = 0;
};

}  // namespace m3
