#include "play/LevelManager.h"

namespace m3 {

void LevelManager::gameStatus(GameState value) {
  GameStatus = value;
}

}  // namespace m3
