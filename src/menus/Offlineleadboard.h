#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Label;

// The best score of the level chosen on the map, while shown.
class Offlineleadboard : public Component {
 public:
  Ref<Label> label;  // the text of "Slot/Score"

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace m3
