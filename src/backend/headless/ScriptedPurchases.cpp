/*
 * Records the resumed order first, then reports its settledBefore outcome, if any, within the same
 * call.
 */
#include "backend/headless/ScriptedPurchases.h"

namespace m3 {

void ScriptedPurchases::Resume(const PurchaseOrder& order) {
  resumed.push_back(order);
  if (const auto known = settledBefore.find(order.orderId); known != settledBefore.end())
    Report(order.orderId, known->second);
}

}  // namespace m3
