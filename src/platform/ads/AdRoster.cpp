#include "platform/ads/AdRoster.h"

#include <fmt/format.h>

#include "platform/MainThreadQueue.h"
#include "platform/ads/Ad.h"
#include "platform/ads/AdCall.h"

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
  ads_[++lastOrdinal_] = &ad;
  return lastOrdinal_;
}

void AdRoster::Leave(uint64_t ordinal) {
  const std::lock_guard lock(mutex_);
  ads_.erase(ordinal);
}

std::string AdRoster::Perform(const OutsideCall& call) {
  std::string error;
  const std::optional<AdCall> answer = ReadAdCall(call, error);
  if (!answer) return error;
  std::shared_ptr<Ad> ad;
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = ads_.find(answer->ordinal); found != ads_.end())
      ad = found->second->weak_from_this().lock();
  }
  // Held while it runs: a handler may let the game's last hold go.
  if (!ad || ad->kind() != answer->kind || ad->unitId() != answer->unitId)
    return fmt::format("the recording's ad {} is not there",
                       DescribeAd(answer->kind, answer->ordinal, answer->unitId));
  ad->Deliver(answer->ticket, answer->event);
  return {};
}

}  // namespace m3
