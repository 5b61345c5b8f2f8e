/*
 * Numbers the live ads by serial and translates between those serials and the ordinals and tickets
 * a recording uses. CallFor and Filled turn a live ad's state into recorded words; Perform turns
 * the words back and delivers the answer. Both directions rest on what Anchor stored. The mutex
 * guards all of it, and OrdinalOf and TicketBase expect their caller to hold it.
 */
#include "platform/ads/AdRoster.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/MainThreadQueue.h"
#include "platform/ads/Ad.h"

namespace m3 {

std::shared_ptr<AdRoster> AdRoster::Of(MainThreadQueue& queue) {
  auto roster = std::dynamic_pointer_cast<AdRoster>(queue.performer(kAdCallTarget));
  if (!roster) {
    roster = std::make_shared<AdRoster>();
    queue.SetPerformer(kAdCallTarget, roster);
  }
  return roster;
}

uint64_t AdRoster::Join(Ad& ad) {
  const std::lock_guard lock(mutex_);
  ads_[++lastSerial_] = &ad;
  return lastSerial_;
}

void AdRoster::Leave(uint64_t serial) {
  const std::lock_guard lock(mutex_);
  ads_.erase(serial);
}

void AdRoster::Anchor() {
  const std::lock_guard lock(mutex_);
  anchorSerial_ = lastSerial_;
  anchored_.clear();
  for (const auto& [serial, ad] : ads_)
    anchored_.push_back({serial, ad->lastTicket_});
}

uint64_t AdRoster::OrdinalOf(uint64_t serial) const {
  // Ads that left before the anchor take no ordinal: with serials 2 and 5 alive out of five, 2
  // becomes 1, 5 becomes 2, and the next ad, serial 6, becomes 2 + 6 - 5 = 3.
  if (serial > anchorSerial_) return anchored_.size() + serial - anchorSerial_;
  const auto at = std::find_if(anchored_.begin(), anchored_.end(),
                               [serial](const Anchored& a) { return a.serial == serial; });
  return static_cast<uint64_t>(at - anchored_.begin()) + 1;
}

uint64_t AdRoster::TicketBase(uint64_t serial) const {
  const auto at = std::find_if(anchored_.begin(), anchored_.end(),
                               [serial](const Anchored& a) { return a.serial == serial; });
  return at == anchored_.end() ? 0 : at->lastTicket;
}

AdCall AdRoster::CallFor(const Ad& ad, uint64_t serial, uint64_t ticket,
                         const AdEvent& event) const {
  const std::lock_guard lock(mutex_);
  // Signed, because a late answer may belong to a ticket before the anchor: ticket 3 on a base of
  // 4 gives -1.
  return {ad.kind(), OrdinalOf(serial), ad.unitId(),
          static_cast<int64_t>(ticket) - static_cast<int64_t>(TicketBase(serial)), event};
}

std::vector<OutsideCall> AdRoster::Filled() const {
  const std::lock_guard lock(mutex_);
  std::vector<OutsideCall> calls;
  for (const auto& [serial, ad] : ads_)
    if (ad->IsLoaded())
      calls.push_back(ToOutsideCall(
          {ad->kind(),
           OrdinalOf(serial),
           ad->unitId(),
           static_cast<int64_t>(ad->lastTicket_) - static_cast<int64_t>(TicketBase(serial)),
           {AdEventKind::Loaded, "", "", 0}}));
  return calls;
}

std::string AdRoster::Perform(const OutsideCall& call) {
  std::string error;
  const std::optional<AdCall> answer = ReadAdCall(call, error);
  if (!answer) return error;
  // Declared outside the block so that Deliver runs with mutex_ released; a handler that led to
  // Join or Leave would otherwise lock it twice.
  std::shared_ptr<Ad> ad;
  int64_t ticket = 0;
  {
    const std::lock_guard lock(mutex_);
    // OrdinalOf undone: with two ads anchored and a last serial of 5, ordinal 3 gives 5 + 3 - 2 =
    // 6.
    const uint64_t serial = answer->ordinal <= anchored_.size()
                                ? anchored_[answer->ordinal - 1].serial
                                : anchorSerial_ + answer->ordinal - anchored_.size();
    if (const auto found = ads_.find(serial); found != ads_.end()) {
      // Null for an ad whose last hold is gone but which has not left the list yet.
      ad = found->second->weak_from_this().lock();
      ticket = static_cast<int64_t>(TicketBase(serial)) + answer->ticket;
    }
  }
  // Held while it runs: a handler may let the game's last hold go.
  if (!ad || ad->kind() != answer->kind || ad->unitId() != answer->unitId)
    return fmt::format("the recording's ad {} is not there",
                       DescribeAd(answer->kind, answer->ordinal, answer->unitId));
  // An answer to a ticket from before the anchor that this world never had changes nothing.
  if (ticket > 0) ad->Deliver(static_cast<uint64_t>(ticket), answer->event);
  return {};
}

}  // namespace m3
