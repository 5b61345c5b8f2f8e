#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// One purchase: the game's own order id, the store's product, and words for a confirmation.
struct PurchaseOrder {
  std::string orderId;
  std::string productId;
  std::string description;  // "120 gems"

  friend bool operator==(const PurchaseOrder&, const PurchaseOrder&) = default;
};

enum class PurchaseOutcome { Completed, Cancelled };

// The device's in-app purchase service. An outcome arrives later, on the main thread, and may
// arrive more than once (a store reports a completed order again until it is finished), so the
// game credits by order id. The last one created is the one the game uses.
class InAppPurchases : public Component {
 public:
  static inline Ref<InAppPurchases> Instance;

  // The game's handler of every outcome reported.
  std::function<void(const std::string& orderId, PurchaseOutcome outcome)> onOutcome;

  // Starts buying.
  virtual void Buy(const PurchaseOrder& order) = 0;
  // An order started in an earlier run and not settled then: its outcome is reported again,
  // or, when the store never finished it, it is taken up again.
  virtual void Resume(const PurchaseOrder& order) = 0;
  // The order is credited: the store stops reporting it.
  virtual void Finish(const std::string& orderId) = 0;

 protected:
  void Awake() override { Instance = this; }
  void Report(const std::string& orderId, PurchaseOutcome outcome) {
    if (onOutcome) onOutcome(orderId, outcome);
  }
};

}  // namespace m3
