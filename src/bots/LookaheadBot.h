#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "bots/Bot.h"
#include "bots/GoalBot.h"
#include "scenario/SwapOrder.h"

namespace m3 {

// Tries the goal bot's best eight swaps (of those that line up three or set off a colour bomb)
// each on a copy of the whole game, a copy-on-write child process made by fork(): the child plays
// the swap through the scenario with the real rules, runs on until the cascade has settled and the
// pieces in the air have landed, writes how far that brought the level (LookaheadProgress) to a
// pipe and leaves with _exit, so that nothing the parent owns (store, logs, exit handlers) is
// flushed or written. The children run at once; the parent reads their scores in candidate order
// and ranks the tried swaps best first, equal ones in the goal bot's order, then the untried ones
// in that order, and last the swaps the game refused in a copy or whose child died. When fork()
// fails the goal bot chooses.
//
// The copy would go on drawing the game's own random stream and so know which pieces fall next,
// which no player does: each child reseeds the game's random source with a value mixed from one
// draw of the bot's own generator per move (seeded by `seed`) and the candidate's index, so it
// judges on a refill as likely as the true one but not that one.
class LookaheadBot : public Bot {
 public:
  explicit LookaheadBot(uint64_t seed) : random_(seed) {}
  std::vector<SwapOrder> Choose(Scenario& scenario) override;

 private:
  std::mt19937_64 random_;
  GoalBot fallback_;
};

}  // namespace m3
