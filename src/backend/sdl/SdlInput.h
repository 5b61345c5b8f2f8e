#pragma once

#include <SDL.h>

#include <optional>

#include "backend/sdl/GameArea.h"
#include "platform/Input.h"

namespace m3 {

// Mouse, touch and keys into a world's input. Mouse and touch are one pointer, in game-area
// pixels; of several fingers only the first counts.
class SdlInput {
 public:
  // False when the event is no input of the game's.
  bool Handle(const SDL_Event& event, const WindowGeometry& window, Input& input);

  static std::optional<Key> KeyOf(SDL_Keycode key);

 private:
  std::optional<SDL_FingerID> finger_;
};

}  // namespace m3
