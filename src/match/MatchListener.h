#pragma once

#include <cstdint>

#include "board/BoardListener.h"

namespace m3 {

class GameObject;

// What the match engine asks of the level it plays in: the touch lock, whether play or the
// end-of-level bonus is running, the time a timed level gains, and where destroyed pieces fly.
class MatchListener : public BoardListener {
 public:
  virtual bool DragBlocked() const = 0;
  virtual void DragBlocked(bool value) = 0;
  virtual bool PlayIsOn() const = 0;
  virtual bool BonusIsRunning() const = 0;
  // A timed level's clock, which destroyed time-bonus pieces wind on.
  virtual bool TimedLevel() const = 0;
  virtual void AddTime(int32_t seconds) = 0;
  // Sends a destroyed piece that counts for no goal to the characters or the boss.
  virtual void FlyTheCandy(GameObject& piece, bool isSpecial) = 0;
  // The first free star effect, shown; none while all are in use.
  virtual GameObject* GetStarFromPool() = 0;

 protected:
  ~MatchListener() = default;
};

}  // namespace m3
