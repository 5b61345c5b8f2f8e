#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;

// The pause and settings buttons.
class GUIEvents : public Component {
 public:
  static inline Ref<GUIEvents> instance;

  Ref<GameObject> MenuPause;  // the pause menu

  // The pause button and the back key during play: opens the pause menu while playing.
  void Pause();
  // The map's settings button.
  void Settings();

 protected:
  void Awake() override;
};

}  // namespace m3
