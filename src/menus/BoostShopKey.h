#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class BoostShop;

// A developer's way into the boost shop: B opens it on the bomb, whatever the stock.
class BoostShopKey : public Component {
 public:
  Ref<BoostShop> shop;
  bool developerKeys = false;  // acts only with it

 protected:
  void Update() override;
};

}  // namespace m3
