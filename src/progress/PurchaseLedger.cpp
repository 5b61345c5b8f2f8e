/*
 * Carries one gem purchase at a time from the buy press to the credit. Buy stores the order before
 * the service hears of it; the service answers through onOutcome, and OnOutcome accepts only the
 * id that is stored, then credits or drops the gems. That stored record links the steps: Start
 * resumes an order from it after a restart, and an empty id means nothing is under way.
 */
#include "progress/PurchaseLedger.h"

#include <fmt/format.h>

#include "analytics/AnalyticsIntegration.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

constexpr const char* kOrderKey = "PurchaseOrder";
constexpr const char* kProductKey = "PurchaseProduct";
constexpr const char* kGemsKey = "PurchaseGems";
constexpr const char* kCountKey = "PurchaseCount";

PurchaseOrder Order(std::string id, std::string product, int gems) {
  return {std::move(id), std::move(product), fmt::format("{} gems", gems)};
}

}  // namespace

void PurchaseLedger::Awake() {
  Instance = this;
}

InAppPurchases* PurchaseLedger::Service() {
  // The callback is attached only when the service instance has changed, so repeated calls cost
  // little, and a service that appears after Start is still picked up by the next Buy.
  if (service_.get() != InAppPurchases::Instance.get()) {
    service_ = InAppPurchases::Instance;
    if (service_)
      service_->onOutcome = [self = Ref<PurchaseLedger>(this)](const std::string& orderId,
                                                               PurchaseOutcome outcome) {
        if (self) self->OnOutcome(orderId, outcome);
      };
  }
  return service_.get();
}

void PurchaseLedger::Start() {
  // Called before the early return, so outcomes are heard even when no order was left over.
  InAppPurchases* service = Service();
  const std::string order = pendingOrder();
  if (order.empty()) return;
  const Store& store = world().store();
  const int gems = store.GetInt(kGemsKey);
  // This count lives in memory only, so it is restored from the store before Resume can bring an
  // outcome.
  InitScript::waitedPurchaseGems = gems;
  Log::Write(fmt::format("Purchase {} taken up again", order));
  if (service) service->Resume(Order(order, store.GetString(kProductKey), gems));
}

void PurchaseLedger::OnDestroy() {
  if (service_) service_->onOutcome = nullptr;
}

std::string PurchaseLedger::pendingOrder() const {
  return world().store().GetString(kOrderKey);
}

bool PurchaseLedger::Buy(std::string_view product, int gems) {
  if (!pendingOrder().empty()) {
    Log::Write(fmt::format("Purchase {} is still under way", pendingOrder()));
    return false;
  }
  InAppPurchases* service = Service();
  if (!service) {
    Log::Write("No purchase service on this device");
    return false;
  }
  Store& store = world().store();
  // The number is saved with the order and ClearPending leaves it alone, so ids are not reused: a
  // count of 4 gives "order-5".
  const int number = store.GetInt(kCountKey) + 1;
  const std::string order = fmt::format("order-{}", number);
  store.SetInt(kCountKey, number);
  store.SetString(kOrderKey, order);
  store.SetString(kProductKey, product);
  store.SetInt(kGemsKey, gems);
  // Saved before the service is called: a game stopped right after the call still knows the order,
  // and an immediate answer finds its id.
  store.Save();
  InitScript::waitedPurchaseGems = gems;
  service->Buy(Order(order, std::string(product), gems));
  return true;
}

// Does not save. Both callers in OnOutcome save afterwards, together with what the outcome
// changes.
void PurchaseLedger::ClearPending() {
  Store& store = world().store();
  store.SetString(kOrderKey, "");
  store.SetString(kProductKey, "");
  store.SetInt(kGemsKey, 0);
}

void PurchaseLedger::OnOutcome(const std::string& orderId, PurchaseOutcome outcome) {
  if (orderId.empty() || orderId != pendingOrder()) {
    // Reported again after it was settled: credited already, or cancelled.
    Log::Write(fmt::format("Purchase {} was settled already", orderId));
    // A completed order reported again is only finished, with no second credit.
    if (outcome == PurchaseOutcome::Completed && service_) service_->Finish(orderId);
    return;
  }
  if (outcome == PurchaseOutcome::Completed) {
    // Without the progress controller the order stays under way, to be credited later.
    InitScript* progress = InitScript::Instance.get();
    if (!progress) return;
    Log::Write(fmt::format("Purchase {} completed", orderId));
    // Has to come before ClearPending, which wipes the product and gem count read here.
    if (AnalyticsIntegration::instance)
      AnalyticsIntegration::instance->PurchaseCredited(
          orderId, world().store().GetString(kProductKey), world().store().GetInt(kGemsKey));
    ClearPending();
    // Its save carries the cleared order too.
    progress->PurchaseSucceded();
    // Finished last, once the credit is saved. If the game stops before this line and the order is
    // reported again, the branch for settled orders finishes it.
    if (service_) service_->Finish(orderId);
  } else {
    Log::Write(fmt::format("Purchase {} cancelled", orderId));
    ClearPending();
    InitScript::waitedPurchaseGems = 0;
    world().store().Save();
  }
}

}  // namespace m3
