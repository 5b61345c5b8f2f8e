#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/PlayOptions.h"
#include "app/Scenario.h"

namespace m3 {

class LevelManager;

// What a swap is worth to the greedy bot, read from the board before it is played. Only the lines
// through the two swapped cells count, not the cascade after them:
// - every piece in those lines 3, plus 12 for a striped piece or package it sets off;
// - the special piece the lines leave: colour bomb (five in a line) 40, package (a row and a
//   column crossing) 25, striped piece (four) 15;
// - the goal: 6 per piece of a colour still to collect, 6 per block layer under a line piece,
//   8 per line piece below an ingredient in its column;
// - 4 per solid or thriving block next to a line piece, since the destruction knocks it away;
// - the lowest row the lines reach, so that of equal swaps the one lower down, which drops more
//   pieces and so sets off more cascades, wins;
// - a colour bomb swapped with a colour: 40 plus 3 per piece of that colour; with a second colour
//   bomb: 150.
int SwapValue(const LevelManager& level, const SwapOrder& order);

// Plays a level one move at a time: of the swaps that line up three or set off a colour bomb, the
// one SwapValue rates highest (the earliest in board order of equal ones). A swap the game
// refuses gives way to the next best; with none left, the possible-move search's move is played,
// and a board without one waits for the opponent's reshuffle.
class GreedyBot {
 public:
  explicit GreedyBot(Scenario& scenario) : scenario_(scenario) {}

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
  int moves_ = 0;
};

}  // namespace m3
