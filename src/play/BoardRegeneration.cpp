#include "play/LevelManager.h"

namespace m3 {

void LevelManager::ReGenLevel() {
  itemsHided = false;
  DragBlocked(true);
  // A reshuffle fades the old pieces out; any other start but play clears them with effects.
  if (gameStatus() != GameState::Playing) DestroyItems(gameStatus() == GameState::RegenLevel);
  StartRoutine(RegenMatches(false));
}

}  // namespace m3
