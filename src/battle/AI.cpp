#include "battle/AI.h"

#include <algorithm>
#include <utility>

#include "battle/BattleState.h"
#include "board/LevelFileFields.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/animation/Animator.h"

namespace m3 {

namespace {

// The player's idle rhythm: a search a second after the board settles, the hint 1.8 s later.
constexpr double kSearchDelay = 1;
constexpr double kHintDelay = 1.8;
constexpr double kAttackCooldown = 2;

}  // namespace

AI::AI(MatchState& match, BattleState& battle)
    : PossibleMoveSearch(match), match_(match), battle_(battle) {}

Routine AI::CheckPossibleCombines() {
  co_await WaitForSeconds(kSearchDelay);
  allowShowTip = true;
  gotTip = false;
  // Paused, reshuffling or between levels: the pass goes on once play does.
  while (!battle_.PlayIsOn())
    co_await EndOfFrame();
  if (!battle_.DragBlocked()) {
    if (FindMove()) {
      showTip(nextMoveItems);  // the hint routine starts the next pass
      co_return;
    }
    if (!battle_.DragBlocked() && !gotTip) {
      ++reshufflesAsked;
      match_.NoMatches();
    }
  }
  co_await EndOfFrame();
  // A cascade that holds the touch starts the next pass as it settles. Anything else that holds
  // it (a swap sliding back, an instruction screen) starts none, so this pass waits it out: a
  // board without a move must not be left without its reshuffle.
  if (battle_.DragBlocked()) {
    if (match_.itemIsfalling) co_return;
    co_await WaitUntil([this] { return !battle_.DragBlocked(); });
  }
  StartRoutine(CheckPossibleCombines());
}

void AI::showTip(std::vector<Ref<Item>> moves) {
  StartRoutine(showTipCor(std::move(moves)));
}

Routine AI::showTipCor(std::vector<Ref<Item>> moves) {
  gotTip = true;
  if (++corCount > 1) {
    --corCount;  // another hint already waits
    co_return;
  }
  if (battle_.DragBlocked() && !allowShowTip) {
    --corCount;
    co_return;
  }
  tipID = battle_.AcceptedMoves();
  co_await WaitForSeconds(kHintDelay);
  // A move made or a cascade run during the wait has moved the pieces: the hint is stale, and
  // the pass that cascade starts as it settles finds the next one.
  const bool moved = tipID != battle_.AcceptedMoves();
  const bool cascading = battle_.DragBlocked() && !allowShowTip;
  const bool pieceGone =
      std::any_of(moves.begin(), moves.end(), [](const Ref<Item>& piece) { return !piece; });
  if (moved || cascading || pieceGone) {
    --corCount;
    co_return;
  }
  for (const Ref<Item>& piece : moves)
    if (piece->anim) piece->anim->SetTrigger("tip");
  ++hintsShown;
  if (battle_.LevelFields().isBossLevel && !battle_.bossWin && !isBossAttacking) Attack();
  co_await NextFrame();
  StartRoutine(CheckPossibleCombines());
  --corCount;
}

void AI::Attack() {
  isBossAttacking = true;
  ++bossAttacks;
  battle_.BossAttack();
  NextAttackRoutine = StartRoutine(waitForNextAttack());
}

Routine AI::waitForNextAttack() {
  co_await WaitForSeconds(kAttackCooldown);
  isBossAttacking = false;
}

}  // namespace m3
