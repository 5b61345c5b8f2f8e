#include "platform/ads/Ad.h"

#include "platform/MainThreadQueue.h"
#include "platform/ads/AdCall.h"
#include "platform/ads/AdRoster.h"

namespace m3 {

Ad::Ad(MainThreadQueue& queue, std::string unitId)
    : queue_(queue),
      roster_(AdRoster::Of(queue)),
      serial_(roster_->Join(*this)),
      unitId_(std::move(unitId)) {}

Ad::~Ad() {
  roster_->Leave(serial_);
}

void Ad::Load(const AdRequest& request) {
  if (destroyed_) return;
  RequestLoad(++lastTicket_, request);
}

uint64_t Ad::BeginShow() {
  loaded_ = false;
  showTickets_.insert(++lastTicket_);
  lastShow_ = lastTicket_;
  return lastTicket_;
}

void Ad::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  Dispose();
}

void Ad::Report(uint64_t ticket, AdEvent event, double realTime) {
  // Named on the main thread, where the unit may change: the name is the one it is delivered to.
  auto label = [ad = weak_from_this(), ticket, event]() -> std::optional<OutsideCall> {
    const std::shared_ptr<Ad> live = ad.lock();
    if (!live) return std::nullopt;
    return ToOutsideCall(live->roster_->CallFor(*live, live->serial_, ticket, event));
  };
  queue_.Post(
      std::move(label),
      [ad = weak_from_this(), ticket, event = std::move(event)] {
        if (const std::shared_ptr<Ad> live = ad.lock()) live->Deliver(ticket, event);
      },
      realTime);
}

void Ad::Deliver(uint64_t ticket, const AdEvent& event) {
  if (destroyed_ || ticket == 0 || ticket > lastTicket_) return;
  if (AnswersLoad(event.kind) == showTickets_.contains(ticket)) return;
  if (!delivered_.emplace(ticket, event.kind).second) return;
  Answered(ticket, event);
  // A copy: a handler may replace the callbacks or destroy the ad while it runs.
  const AdCallbacks on = callbacks;
  switch (event.kind) {
    case AdEventKind::Loaded:
      // A late answer to an older load does not make a shown ad ready again.
      if (ticket > lastShow_) loaded_ = true;
      if (on.loaded) on.loaded();
      break;
    case AdEventKind::FailedToLoad:
      if (ticket > lastShow_) loaded_ = false;
      if (on.failedToLoad) on.failedToLoad(event.message);
      break;
    case AdEventKind::Opening:
      if (on.opening) on.opening();
      break;
    case AdEventKind::Started:
      if (on.started) on.started();
      break;
    case AdEventKind::Rewarded:
      if (on.rewarded) on.rewarded(event.rewardType, event.rewardAmount);
      break;
    case AdEventKind::Closed:
      if (on.closed) on.closed();
      break;
    case AdEventKind::LeftApplication:
      if (on.leftApplication) on.leftApplication();
      break;
    case AdEventKind::Impression:
      if (on.impression) on.impression();
      break;
    case AdEventKind::Clicked:
      if (on.clicked) on.clicked();
      break;
  }
}

}  // namespace m3
