#pragma once

#include <string>

#include "platform/Vector.h"

namespace m3 {

class Button;
class GameObject;
class SpriteLibrary;
class World;

// How a popup's show clip ends.
enum class PopupShow {
  Stays,         // pops in and waits to be closed; nothing at the end
  FinishesOpen,  // pops in, then OnFinished
  Passes,        // pops in, holds, shrinks away, then OnFinished
};

// A hidden popup driven by an AnimationManager, whose show clip plays each time it is shown.
GameObject& AddPopup(World& world, std::string name, GameObject& parent, Vector2 size,
                     PopupShow show, float holdSeconds = 0, bool swish = true);

// A button under `parent` that runs one of the popup's own operations, so it acts as the popup
// decides.
Button& AddPopupButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                       GameObject& parent, const char* name, Vector2 position, const char* caption,
                       const char* operation);

}  // namespace m3
