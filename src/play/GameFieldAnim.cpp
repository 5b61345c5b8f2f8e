/*
 * Registers a named operation in Awake; running it sets the level's state to Playing.
 */
#include "play/GameFieldAnim.h"

#include "play/LevelManager.h"

namespace m3 {

void GameFieldAnim::Awake() {
  RegisterOperation("EndAnimGamField", [this] { EndAnimGamField(); });
}

void GameFieldAnim::EndAnimGamField() {
  LevelManager::THIS->gameStatus(GameState::Playing);
}

}  // namespace m3
