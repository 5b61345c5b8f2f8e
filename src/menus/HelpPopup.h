#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;

// A help popup over the board: the board takes no drags while it is up, and its arrow points back
// and forth.
class HelpPopup : public Component {
 public:
  Ref<GameObject> arrow;

  // Closes the popup and gives the board back the drags it had.
  void NextButtonUp();

 protected:
  void Start() override;

 private:
  bool boardWasBlocked_ = false;
};

}  // namespace m3
