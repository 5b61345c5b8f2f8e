#pragma once

#include "platform/Component.h"

namespace m3 {

// The life shop's price: shown on its buy button each time the shop opens, which is the price
// BuyLife then charges.
class LifeShop : public Component {
 public:
  int CostIfRefill = 4;  // gems for one life

 protected:
  void OnEnable() override;
};

}  // namespace m3
