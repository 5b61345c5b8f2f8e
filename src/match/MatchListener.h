#pragma once

#include <cstdint>

#include "board/BoardListener.h"

namespace m3 {

class GameObject;

// What the match engine asks of the level it plays in: the touch lock, whether play or the
// end-of-level bonus is running, the limit a swap spends, the reshuffle, the result check once a
// cascade has settled, the time a timed level gains, and where destroyed pieces fly.
class MatchListener : public BoardListener {
 public:
  virtual bool DragBlocked() const = 0;
  virtual void DragBlocked(bool value) = 0;
  virtual bool PlayIsOn() const = 0;
  virtual bool BonusIsRunning() const = 0;
  // Whether a swap that lines up still counts: not with the limit spent nor once the level has
  // its result.
  virtual bool SwapsCount() const = 0;
  // An accepted swap: the move counter, and a move off a moves limit.
  virtual void CountMove() = 0;
  // The level's reshuffle state, entered when no move is left and left for play once the new
  // board has no line.
  virtual bool Reshuffling() const = 0;
  virtual void Reshuffling(bool value) = 0;
  // Fills the board anew: the reshuffle's second step.
  virtual void ReGenLevel() = 0;
  // The board is still after a cascade during play.
  virtual void CheckWinLose() = 0;
  // A timed level's clock, which destroyed time-bonus pieces wind on.
  virtual bool TimedLevel() const = 0;
  virtual void AddTime(int32_t seconds) = 0;
  // Sends a destroyed piece that counts for no goal to the characters or the boss.
  virtual void FlyTheCandy(GameObject& piece, bool isSpecial) = 0;
  // The first free star effect, shown; none while all are in use.
  virtual GameObject* GetStarFromPool() = 0;

  // boosts: those picked before the level, placed once its board is filled; an armed hand,
  // which lets a swap through without a line and is spent by it.
  virtual void SetPreBoosts() = 0;
  virtual bool HandArmed() const = 0;
  virtual void ReleaseHand() = 0;

  // The automatic opponent: a cascade starting puts its hint off, and one that settles in play
  // starts its next search.
  virtual void CascadeStarted() = 0;
  virtual void CascadeSettledInPlay() = 0;

 protected:
  ~MatchListener() = default;
};

}  // namespace m3
