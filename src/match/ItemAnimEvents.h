#pragma once

#include "match/Item.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// Relays the destroy animation's end event to its piece.
class ItemAnimEvents : public Component {
 public:
  Ref<Item> item;

 protected:
  void Awake() override;
};

}  // namespace m3
