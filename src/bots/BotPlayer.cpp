/*
 * Plays a level through the scenario: Play calls Move until the level ends, and Move offers the
 * bot's swaps in order before falling back on the searched move.
 */
#include "bots/BotPlayer.h"

#include <fmt/format.h>

#include <vector>

#include "bots/Bot.h"

namespace m3 {

std::optional<SwapOutcome> BotPlayer::Move(std::string& error) {
  for (const SwapOrder& order : bot_.Choose(scenario_)) {
    std::optional<SwapOutcome> outcome = scenario_.Swap(order, false, error);
    // Without an outcome the remaining swaps are dropped too; `error` goes back as Swap left it,
    // and Play tells failure from an ended level by it.
    if (!outcome) return outcome;
    if (outcome->accepted) {
      ++moves_;
      return outcome;
    }
    if (scenario_.Ended()) return outcome;
  }
  std::optional<SwapOutcome> outcome = scenario_.SearchedMove(false, error);
  if (outcome && outcome->accepted) ++moves_;
  return outcome;
}

bool BotPlayer::Play(int mostMoves, const std::function<void(const SwapOutcome&)>& afterMove,
                     std::string& error) {
  for (int move = 0; move < mostMoves && !scenario_.Ended(); ++move) {
    const std::optional<SwapOutcome> outcome = Move(error);
    if (!outcome && error.empty()) break;  // the level ended before its reshuffle
    if (!outcome) return false;
    if (afterMove) afterMove(*outcome);
  }
  if (!scenario_.Ended()) {
    error = fmt::format("the level did not end after {} moves", mostMoves);
    return false;
  }
  return scenario_.RunToResult(error);
}

}  // namespace m3
