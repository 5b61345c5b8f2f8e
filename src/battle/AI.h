#pragma once

#include <cstdint>
#include <vector>

#include "match/PossibleMoveSearch.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace m3 {

class Item;
struct BattleState;
struct MatchState;

// The watcher of a level in play. Each time the board settles it looks for a move the player
// could make; while the player stays idle it plays the hint on that move's pieces and, on a boss
// level, lets the boss attack; with no move left it asks for a reshuffle. It never moves a piece.
// It is the move search's searching object: nextMoveItems, GetSquare and CheckSquare are the
// search's own.
class AI : public Component, public PossibleMoveSearch {
 public:
  // The board it searches and the level it watches; both outlive it (the opponent stands on the
  // level controller's object).
  AI(MatchState& match, BattleState& battle);

  bool gotTip = false;           // a hint routine started since the last search began
  bool allowShowTip = false;     // set as a search begins, cleared as a cascade starts
  int32_t tipID = 0;             // the accepted moves when the hint was scheduled
  int corCount = 0;              // hint routines under way; only the first one waits
  bool isBossAttacking = false;  // the boss attacked less than its cooldown ago
  RoutineHandle NextAttackRoutine;

  // Hints played, attacks made and reshuffles asked for since the opponent was made.
  int hintsShown = 0;
  int bossAttacks = 0;
  int reshufflesAsked = 0;

  // One search pass, a second after the board settled.
  Routine CheckPossibleCombines();
  void showTip(std::vector<Ref<Item>> moves);
  // Waits on an idle player, then plays the hint and the attack that comes with it.
  Routine showTipCor(std::vector<Ref<Item>> moves);
  void Attack();
  Routine waitForNextAttack();

 private:
  MatchState& match_;
  BattleState& battle_;
};

}  // namespace m3
