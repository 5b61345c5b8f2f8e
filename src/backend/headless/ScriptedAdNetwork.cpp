/*
 * Makes ads that load and show nothing: each request is written to the ad's log and waits for a
 * test to report its outcome. The network keeps each ad beside its log, so a test finds the pair
 * with Last and hands it to FinishLoad or Answer. Those two report under the ticket of the newest
 * load or show, which is why the log keeps both tickets apart from the list of calls.
 */
#include "backend/headless/ScriptedAdNetwork.h"

#include <optional>

namespace m3 {

namespace {

using Kind = ScriptedAdCall::Kind;

// Each kind forwards its requests to one shared record.
template <class Base>
class Scripted : public Base {
 public:
  // The log is taken off first and the rest goes to the ad's base, so one constructor serves both
  // the banner (queue, unit, size, position) and the rewarded video (queue alone).
  template <class... Args>
  explicit Scripted(std::shared_ptr<ScriptedAdLog> log, Args&&... args)
      : Base(std::forward<Args>(args)...), log_(std::move(log)) {}

 protected:
  // Nothing is reported from here. A second load before an answer replaces lastLoad, so FinishLoad
  // then answers the newer one.
  void RequestLoad(uint64_t ticket, const AdRequest& request) override {
    log_->calls.push_back({Kind::Load, ticket, request, {}});
    log_->lastLoad = ticket;
  }
  // Both last tickets stay as they were, so a test can still send a late answer after the ad is
  // disposed of.
  void Dispose() override { log_->calls.push_back({Kind::Dispose, 0, {}, {}}); }
  void RecordShow(uint64_t ticket, std::optional<float> verticalPosition = {}) {
    log_->calls.push_back({Kind::Show, ticket, {}, verticalPosition});
    log_->lastShow = ticket;
  }
  void RecordHide() { log_->calls.push_back({Kind::Hide, 0, {}, {}}); }

 private:
  std::shared_ptr<ScriptedAdLog> log_;
};

class ScriptedInterstitial : public Scripted<InterstitialAd> {
 public:
  using Scripted::Scripted;

 protected:
  void RequestShow(uint64_t ticket) override { RecordShow(ticket); }
};

class ScriptedBanner : public Scripted<BannerAd> {
 public:
  using Scripted::Scripted;
  void Hide() override { RecordHide(); }

 protected:
  void RequestShow(uint64_t ticket, std::optional<float> verticalPosition) override {
    RecordShow(ticket, verticalPosition);
  }
};

class ScriptedNative : public Scripted<NativeExpressAd> {
 public:
  using Scripted::Scripted;
  void Hide() override { RecordHide(); }

 protected:
  void RequestShow(uint64_t ticket) override { RecordShow(ticket); }
};

class ScriptedRewardedVideo : public Scripted<RewardedVideoAd> {
 public:
  using Scripted::Scripted;

 protected:
  void RequestShow(uint64_t ticket) override { RecordShow(ticket); }
};

}  // namespace

// made_ shares ownership of the ad, so it and its log stay readable after the game lets go of it.
std::shared_ptr<InterstitialAd> ScriptedAdNetwork::CreateInterstitial(std::string unitId) {
  auto log = std::make_shared<ScriptedAdLog>();
  auto ad = std::make_shared<ScriptedInterstitial>(log, queue_, std::move(unitId));
  made_.push_back({ad, log});
  return ad;
}

std::shared_ptr<BannerAd> ScriptedAdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                          AdPosition position) {
  auto log = std::make_shared<ScriptedAdLog>();
  auto ad = std::make_shared<ScriptedBanner>(log, queue_, std::move(unitId), size, position);
  made_.push_back({ad, log});
  return ad;
}

std::shared_ptr<NativeExpressAd> ScriptedAdNetwork::CreateNativeExpress(std::string unitId,
                                                                        AdSize size,
                                                                        AdPosition position) {
  auto log = std::make_shared<ScriptedAdLog>();
  auto ad = std::make_shared<ScriptedNative>(log, queue_, std::move(unitId), size, position);
  made_.push_back({ad, log});
  return ad;
}

// One video serves the whole network: it is made at the first call and enters made_ once. A
// network built without one gives null.
std::shared_ptr<RewardedVideoAd> ScriptedAdNetwork::RewardedVideo() {
  if (!hasRewardedVideo_) return nullptr;
  if (!rewardedVideo_) {
    auto log = std::make_shared<ScriptedAdLog>();
    rewardedVideo_ = std::make_shared<ScriptedRewardedVideo>(log, queue_);
    made_.push_back({rewardedVideo_, log});
  }
  return rewardedVideo_;
}

// Searched from the newest, so of two ads with one unit the later is found. The pointer leads into
// made_, and making another ad may invalidate it.
const ScriptedAdNetwork::Made* ScriptedAdNetwork::Last(const std::string& unitId) const {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it)
    if (it->ad->unitId() == unitId) return &*it;
  return nullptr;
}

void ScriptedAdNetwork::FinishLoad(const Made& ad, bool filled, const std::string& message) {
  AdEvent event;
  event.kind = filled ? AdEventKind::Loaded : AdEventKind::FailedToLoad;
  if (!filled) event.message = message;
  ad.ad->Report(ad.log->lastLoad, event);
}

void ScriptedAdNetwork::Answer(const Made& ad, AdEventKind kind) {
  AdEvent event;
  event.kind = kind;
  if (kind == AdEventKind::Rewarded) {
    event.rewardType = "coins";
    event.rewardAmount = 1;
  }
  ad.ad->Report(ad.log->lastShow, event);
}

}  // namespace m3
