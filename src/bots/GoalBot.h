#pragma once

#include <vector>

#include "bots/Bot.h"
#include "scenario/SwapOrder.h"

namespace m3 {

class LevelManager;

// What a swap is worth towards the level's goal, read from the board before it is played. The
// pieces it destroys are those of its lines and, spreading from them, of the striped pieces and
// packages they set off (a row, a column, the eight around); a colour bomb takes every piece of
// its partner's colour, two take the board. Of those pieces:
// - every one 3, for the score, and 3 more on a score level;
// - a blocks goal: 12 per piece on a block layer;
// - an ingredients goal: 10 per row a needed ingredient falls (the destroyed pieces under it in its
//   column, the swap itself moving it), 60 when that brings it to the bottom;
// - a collect goal: of each colour still needed, as many pieces as are still needed, each 8 plus
//   up to 8 more by that colour's share of what is still needed;
// - a boss: 4 per piece (each hurts it by one), 80 when they take its last health;
// - 4 per solid or thriving block next to one, since the destruction knocks it away.
// As for the greedy bot: the special piece the lines leave (colour bomb 40, package 25, striped
// piece 15) and the lowest row the lines reach break ties towards the cascades.
int GoalSwapValue(const LevelManager& level, const SwapOrder& order);

// Of the swaps that line up three or set off a colour bomb, the one GoalSwapValue rates highest
// first (the earliest in board order of equal ones).
class GoalBot : public Bot {
 public:
  std::vector<SwapOrder> Choose(Scenario& scenario) override;
};

}  // namespace m3
