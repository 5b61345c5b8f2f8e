/*
 * Connects cascades to the opponent: a starting cascade withdraws its tip permission, and a
 * settled one starts a new search.
 */
#include "battle/AI.h"
#include "play/LevelManager.h"

namespace m3 {

void LevelManager::CascadeStarted() {
  if (AI* watcher = opponent.get()) watcher->allowShowTip = false;
}

void LevelManager::CascadeSettledInPlay() {
  StartOpponentSearch();
}

void LevelManager::StartOpponentSearch() {
  if (AI* watcher = opponent.get()) watcher->StartRoutine(watcher->CheckPossibleCombines());
}

}  // namespace m3
