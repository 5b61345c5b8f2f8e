#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/purchases/InAppPurchases.h"

namespace m3 {

// Buys gem packs through the device's purchase service and credits each completed order exactly
// once, through InitScript::PurchaseSucceded. The order under way is kept in the progress store
// until it is settled, so a game stopped meanwhile takes it up again at its next start:
//   "PurchaseOrder"    string  the order id under way; empty when none
//   "PurchaseProduct"  string  its product (the pack's name)
//   "PurchaseGems"     int     the gems it brings
//   "PurchaseCount"    int     orders started so far, which numbers the next one
// Clearing the order and crediting its gems are saved together, so neither happens alone.
class PurchaseLedger : public Component {
 public:
  static inline Ref<PurchaseLedger> Instance;

  // Starts buying `gems` gems as `product`; false, with a log line, while another order is under
  // way (its gems stay the pending ones) or when the device has no purchase service.
  bool Buy(std::string_view product, int gems);
  // The order under way; empty when none.
  std::string pendingOrder() const;

 protected:
  void Awake() override;
  // Listens to the purchase service and takes up an order left from an earlier run.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOutcome(const std::string& orderId, PurchaseOutcome outcome);
  void ClearPending();
  InAppPurchases* Service();

  Ref<InAppPurchases> service_;
};

}  // namespace m3
