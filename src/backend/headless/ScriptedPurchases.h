#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/purchases/InAppPurchases.h"

namespace m3 {

// The headless purchase service: nothing is bought; a test answers each order itself, and says
// which orders of an earlier run the store had settled.
class ScriptedPurchases : public InAppPurchases {
 public:
  std::vector<PurchaseOrder> started;  // by Buy, in order
  std::vector<PurchaseOrder> resumed;  // by Resume, in order
  std::vector<std::string> finished;
  // Outcomes the store knows from before; Resume reports them.
  std::map<std::string, PurchaseOutcome> settledBefore;

  void Buy(const PurchaseOrder& order) override { started.push_back(order); }
  void Resume(const PurchaseOrder& order) override;
  void Finish(const std::string& orderId) override { finished.push_back(orderId); }

  // The store's answer to an order, as many times as a test calls it.
  void Answer(const std::string& orderId, PurchaseOutcome outcome) { Report(orderId, outcome); }
};

}  // namespace m3
