#include "play/LevelManager.h"

namespace m3 {

Routine LevelManager::TimeTick() {
  for (;;) {
    if (gameStatus() == GameState::Playing && limitType == LIMIT::TIME) {
      --Limit;
      CheckWinLose();
    }
    if (gameStatus() == GameState::Map) co_return;
    co_await WaitForSeconds(1);
  }
}

void LevelManager::CheckWinLose() {
  const bool scoreEnough = Score >= star1;
  if (Limit > 0) {
    if (isBossLevel && !bossWin) return;
    // A score level never ends early.
    if (target != Target::SCORE && IsGoalComplete() && scoreEnough)
      gameStatus(GameState::PreWinAnimations);
    return;
  }
  Limit = 0;
  // Nothing is left to play, but what is still falling or flying may meet the goal, beat the boss
  // or reach a star: the end of the cascade or the last landing checks again.
  if (ResultPending()) return;
  if (IsGoalUnmet() || !scoreEnough || (isBossLevel && !bossWin)) {
    gameStatus(GameState::PreFailed);
  } else {
    gameStatus(GameState::PreWinAnimations);
  }
}

}  // namespace m3
