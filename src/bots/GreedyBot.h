#pragma once

#include <vector>

#include "bots/Bot.h"
#include "scenario/SwapOrder.h"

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

// Of the swaps that line up three or set off a colour bomb, the one SwapValue rates highest first
// (the earliest in board order of equal ones).
class GreedyBot : public Bot {
 public:
  std::vector<SwapOrder> Choose(Scenario& scenario) override;
};

}  // namespace m3
