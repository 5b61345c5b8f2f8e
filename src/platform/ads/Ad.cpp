#include "platform/ads/Ad.h"

#include "platform/MainThreadQueue.h"

namespace m3 {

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
  queue_.Post(
      [ad = weak_from_this(), ticket, event = std::move(event)] {
        if (const std::shared_ptr<Ad> live = ad.lock()) live->Deliver(ticket, event);
      },
      realTime);
}

void Ad::Deliver(uint64_t ticket, const AdEvent& event) {
  if (destroyed_ || ticket == 0 || ticket > lastTicket_) return;
  if (AnswersLoad(event.kind) == showTickets_.contains(ticket)) return;
  if (!delivered_.emplace(ticket, event.kind).second) return;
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
