#pragma once

#include "match/MatchListener.h"

namespace m3 {

class Component;
struct LevelFileFields;

// What the battle layer asks of the level it stands in, beyond what the match engine asks: where
// its routines and delayed calls run, the level's number, file and screen, and the flights the
// result waits for. A piece arriving at the boss asks for the result check the engine also uses.
class BattleListener : public MatchListener {
 public:
  // The component the battle's routines and delayed calls run on, in the world it plays in.
  virtual Component& BattleHost() = 0;
  // Whether the level is a boss level, and which boss stands there.
  virtual LevelFileFields& LevelFields() = 0;
  // Pieces in the air, which the result waits for; one flying to a character or the boss counts.
  virtual int& FlightsUnderWay() = 0;
  virtual int LevelNumber() const = 0;
  // A tall screen puts the characters and the boss higher.
  virtual bool LargeScreen() const = 0;
  // energy and throws: a landed throw starts the cascade as any change of the board outside a
  // swap does.
  virtual void FindMatches() = 0;

 protected:
  ~BattleListener() = default;
};

}  // namespace m3
