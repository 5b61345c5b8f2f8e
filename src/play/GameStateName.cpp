/*
 * Turns a game state into its name through a plain switch.
 */
#include "play/GameState.h"

namespace m3 {

// The views point at string literals, so they stay valid for the whole run.
std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::Map:
      return "Map";
    case GameState::PrepareGame:
      return "PrepareGame";
    case GameState::Playing:
      return "Playing";
    case GameState::Highscore:
      return "Highscore";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Pause:
      return "Pause";
    case GameState::PreWinAnimations:
      return "PreWinAnimations";
    case GameState::Win:
      return "Win";
    case GameState::WaitForPopup:
      return "WaitForPopup";
    case GameState::WaitAfterClose:
      return "WaitAfterClose";
    case GameState::BlockedGame:
      return "BlockedGame";
    case GameState::Tutorial:
      return "Tutorial";
    case GameState::PreTutorial:
      return "PreTutorial";
    case GameState::WaitForPotion:
      return "WaitForPotion";
    case GameState::PreFailed:
      return "PreFailed";
    case GameState::RegenLevel:
      return "RegenLevel";
  }
  // Reached only by a number outside the enum, such as one cast from a stored value. The switch
  // has no default, so a compiler can warn about a state without a case.
  return "unknown";
}

}  // namespace m3
