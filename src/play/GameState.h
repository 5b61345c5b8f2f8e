#pragma once

#include <cstdint>
#include <string_view>

namespace m3 {

// The level's state; the values are stored and compared as numbers.
enum class GameState : int32_t {
  Map = 0,
  PrepareGame = 1,
  Playing = 2,
  Highscore = 3,
  GameOver = 4,
  Pause = 5,
  PreWinAnimations = 6,
  Win = 7,
  WaitForPopup = 8,
  WaitAfterClose = 9,
  BlockedGame = 10,
  Tutorial = 11,
  PreTutorial = 12,
  WaitForPotion = 13,
  PreFailed = 14,
  RegenLevel = 15,
};

// The state's name as written in the code ("PreWinAnimations").
std::string_view GameStateName(GameState state);

}  // namespace m3
