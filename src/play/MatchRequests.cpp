#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

bool LevelManager::SwapsCount() const {
  // With the moves or seconds spent the level only waits for its result, and once it has one a
  // swap still sliding when it came counts for nothing.
  return Limit > 0 && GameStatus != GameState::PreWinAnimations && GameStatus != GameState::Win &&
         GameStatus != GameState::GameOver;
}

void LevelManager::CountMove() {
  if (limitType == LIMIT::MOVES) --Limit;
  ++moveID;
}

void LevelManager::Reshuffling(bool value) {
  gameStatus(value ? GameState::RegenLevel : GameState::Playing);
}

void LevelManager::RemoveCoveredPiece(Item& piece) {
  world().Destroy(&piece.gameObject());
}

}  // namespace m3
