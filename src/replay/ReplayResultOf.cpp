/*
 * Reads a level's result off its manager: only the Win and GameOver states have one.
 */
#include "replay/ReplayResultOf.h"

#include "play/LevelManager.h"

namespace m3 {

std::optional<LevelResult> ResultOf(const LevelManager& level) {
  const GameState state = level.gameStatus();
  if (state != GameState::Win && state != GameState::GameOver) return std::nullopt;
  const bool won = state == GameState::Win;
  // Score is static, while the stars belong to the given level.
  return LevelResult{won ? "Win" : "GameOver", LevelManager::Score, won ? level.stars : 0};
}

}  // namespace m3
