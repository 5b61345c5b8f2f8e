/*
 * Holds one pending order between showing the question and the player's answer. Buy and Resume
 * differ only in wording; both buttons end in Answer, which hides the popup and reports.
 */
#include "menus/TestStore.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "sound/SoundBase.h"

namespace m3 {

void TestStore::Buy(const PurchaseOrder& order) {
  Ask(order, "Buy");
}

void TestStore::Resume(const PurchaseOrder& order) {
  Ask(order, "Still buying");
}

void TestStore::Ask(const PurchaseOrder& order, const char* lead) {
  asked_ = order;
  if (question)
    question->text =
        fmt::format("{} {}?\nThis is a test store: no money is taken.", lead, order.description);
  gameObject().SetActive(true);
}

void TestStore::Complete() {
  Answer(PurchaseOutcome::Completed);
}

void TestStore::Cancel() {
  Answer(PurchaseOutcome::Cancelled);
}

void TestStore::Answer(PurchaseOutcome outcome) {
  SoundBase::Play(&SoundBase::click);
  gameObject().SetActive(false);
  // A second press after the answer finds no order and reports nothing.
  if (!asked_) return;
  // The id is copied and the order cleared before reporting, so an order asked during Report is
  // not wiped afterwards.
  const std::string order = asked_->orderId;
  asked_.reset();
  Report(order, outcome);
}

}  // namespace m3
