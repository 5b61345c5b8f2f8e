/*
 * Turns SDL events into keys, pointer actions and wheel steps queued on an Input. Positions pass
 * through the WindowGeometry first, so mouse and finger arrive in the same game-area coordinates.
 * The one state kept between events is finger_, which names the finger acting as the pointer from
 * its touch-down to its lift.
 */
#include "backend/sdl/SdlInput.h"

namespace m3 {

// Escape and Android's back button both give Back. A keycode outside the list gives nullopt, which
// Handle reports as no input of the game's.
std::optional<Key> SdlInput::KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_w:
      return Key::W;
    case SDLK_l:
      return Key::L;
    case SDLK_m:
      return Key::M;
    case SDLK_u:
      return Key::U;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_b:
      return Key::B;
    default:
      return std::nullopt;
  }
}

bool SdlInput::Handle(const SDL_Event& event, const WindowGeometry& window, Input& input) {
  auto point = [&window](float x, float y) { return window.ToGameArea({x, y}); };
  // A finger's place is a share of the window.
  auto fingerPoint = [&](const SDL_TouchFingerEvent& touch) {
    // SDL gives a touch as 0 to 1 of the window, so 0.5 in a window 800 points wide becomes 400,
    // the unit mouse events use.
    return point(touch.x * window.points.x, touch.y * window.points.y);
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto key = KeyOf(event.key.keysym.sym);
      if (!key) return false;
      if (event.type == SDL_KEYUP) {
        input.QueueKeyUp(*key);
      } else if (!event.key.repeat) {
        input.QueueKeyDown(*key);
      }
      // A repeat queues nothing but still counts as handled, so a held key gives one key down.
      return true;
    }
    // Touches also arrive as mouse events; those are left to the touch events.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.QueuePointerDown(
            point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      } else {
        input.QueuePointerUp(
            point(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.QueuePointerMove(
          point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEWHEEL: {
      const float lines = static_cast<float>(event.wheel.y);
      input.QueueWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -lines : lines);
      return true;
    }
    case SDL_FINGERDOWN:
      // A second finger is refused while the first is held, or the pointer would jump between
      // them.
      if (finger_) return false;
      finger_ = event.tfinger.fingerId;
      input.QueuePointerDown(fingerPoint(event.tfinger));
      return true;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so this refuses other fingers as well as motion when none
      // is tracked.
      if (finger_ != event.tfinger.fingerId) return false;
      input.QueuePointerMove(fingerPoint(event.tfinger));
      return true;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) return false;
      finger_.reset();
      input.QueuePointerUp(fingerPoint(event.tfinger));
      return true;
    default:
      return false;
  }
}

}  // namespace m3
