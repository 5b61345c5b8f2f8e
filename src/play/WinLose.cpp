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
  if (IsGoalUnmet() || !scoreEnough || (isBossLevel && !bossWin)) {
    gameStatus(GameState::PreFailed);
  } else {
    gameStatus(GameState::PreWinAnimations);
  }
}

}  // namespace m3
