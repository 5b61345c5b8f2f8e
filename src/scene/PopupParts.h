#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/Vector.h"

namespace m3 {

class AnimationManager;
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

// A hidden popup driven by an AnimationManager, whose show clip plays each time it is shown; one
// that does not pass away by itself shrinks away when closed. Its clips play in real time.
GameObject& AddPopup(World& world, std::string name, GameObject& parent, Vector2 size,
                     PopupShow show, float holdSeconds = 0, bool swish = true);

// A button under `parent` that runs one of the popup's own operations, so it acts as the popup
// decides. Its caption's size follows its height.
Button& AddPopupButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                       GameObject& parent, const char* name, Vector2 position, const char* caption,
                       const char* operation, Vector2 size = {420, 140});

// The popup's manager while its buttons take presses: none once the popup is gone or while it
// closes.
AnimationManager* PressableManager(const Ref<GameObject>& popup);

}  // namespace m3
