#pragma once

#include <array>
#include <cstdint>

namespace m3 {

class LevelManager;

// Where the level stands on its goals, read off the game.
struct GoalStanding {
  int blocks = 0;                      // block layers still to clear
  std::array<int32_t, 2> toCollect{};  // collect or ingredient counts still to go
  int ingredientDepth = 0;             // the rows (from 1) of the needed ingredients on the board
  int bossHealth = 0;
  bool bossBeaten = false;
  int score = 0;
  int specials = 0;  // striped pieces, packages and colour bombs on the board
};

GoalStanding TakeStanding(const LevelManager& level);

// How far the level came from `before` to where it stands now, by its goal: a won level above
// everything, a lost one below; otherwise 100 a block layer cleared, 1000 an ingredient brought
// home and 100 a row one came down, 100 to 200 a piece collected (by its colour's share of what
// was still needed), 40 a point of the boss's health and 2000 for beating it, a tenth a point of
// score (a whole point on a score level) and 20 a special piece more on the board; and, while the
// level goes on, what the board offers the next move: the best GoalSwapValue of its swaps.
double LookaheadProgress(const LevelManager& level, const GoalStanding& before);

}  // namespace m3
