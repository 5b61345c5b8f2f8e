#pragma once

#include <optional>

#include "platform/Ref.h"
#include "platform/purchases/InAppPurchases.h"

namespace m3 {

class Label;

// The desktop's purchase service, on its own popup: it asks the player to confirm a purchase that
// takes no money, and reports the order completed or cancelled as the player answers. It keeps
// nothing between runs, so an order left from an earlier run is asked about again.
class TestStore : public InAppPurchases {
 public:
  Ref<Label> question;

  void Buy(const PurchaseOrder& order) override;
  void Resume(const PurchaseOrder& order) override;
  void Finish(const std::string&) override {}

  // The popup's buttons.
  void Complete();
  void Cancel();

 private:
  void Ask(const PurchaseOrder& order, const char* lead);
  void Answer(PurchaseOutcome outcome);

  std::optional<PurchaseOrder> asked_;
};

}  // namespace m3
