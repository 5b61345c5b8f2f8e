/*
 * Simulates an ad network: ads take requests on the main thread, a worker thread decides and
 * reports the answers, and a presenter draws what is shown. The network and its ads share one
 * Core, which holds the settings, the random source, the presenter and the worker. A load goes
 * from RequestLoad through the worker to Report, and comes back in Answered, which sets whether
 * the ad has content. A show needs that content and a presenter; without either it is dropped with
 * no event.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/PauseCall.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdWorker.h"

namespace m3 {

namespace {

// Two networks seeded alike still draw apart.
uint64_t MixedSeed(uint64_t seed, const std::string& name) {
  // The cast matters: where plain char is signed, a byte above 127 would otherwise be
  // sign-extended and give another hash, and so other fills for the same seed.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : name)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return seed ^ hash;
}

}  // namespace

// Ads hold it by shared_ptr, so it can outlive the network. Worker jobs use a plain pointer to it,
// which stays valid because destroying the worker, the first member to go, finishes its jobs and
// joins.
struct SimulatedAdNetwork::Core {
  // The parameter has been moved from by the time random is seeded, so the seed is read through
  // this->settings. That member must stay declared before random.
  Core(World& world, SimulatedAdSettings settings)
      : world(world),
        queue(world.mainThread()),
        settings(std::move(settings)),
        random(MixedSeed(this->settings.seed, this->settings.network)),
        worker(queue) {}

  double Now() const { return world.time().unscaledTime; }

  // The network's thread, one call per load in the order of the loads.
  AdEvent DecideLoad() {
    // A fill rate of 0.25 gives 250,000: a draw of 249,999 fills and one of 250,000 does not.
    const int threshold = static_cast<int>(std::lround(settings.fillRate * 1'000'000));
    // Drawn even when every load is set to fail, so each load uses up exactly one draw.
    const bool filled = random.Range(0, 1'000'000) < threshold;
    // Starts as Loaded, so a filled load needs no further change.
    AdEvent event;
    if (settings.failEverything) {
      event.kind = AdEventKind::FailedToLoad;
      event.message = settings.failMessage;
    } else if (!filled) {
      event.kind = AdEventKind::FailedToLoad;
      event.message = settings.noFillMessage;
    }
    return event;
  }

  // The last hold on an ad is let go on the main thread, where the game keeps its callbacks.
  void ReleaseOnMainThread(std::shared_ptr<Ad> ad, double realTime) {
    // The posted function does nothing; it exists for its capture, which carries the hold to the
    // main thread.
    queue.Post([keep = std::move(ad)] {}, realTime);
  }

  // Any thread: the network's thread reports the events of a show, in order.
  void Answer(std::weak_ptr<Ad> ad, uint64_t ticket, std::vector<AdEvent> events, double realTime) {
    if (settings.silent) return;
    worker.Run([this, ad = std::move(ad), ticket, events = std::move(events), realTime] {
      std::shared_ptr<Ad> live = ad.lock();
      if (!live) return;
      for (const AdEvent& event : events)
        live->Report(ticket, event, realTime);
      ReleaseOnMainThread(std::move(live), realTime);
    });
  }

  AdEvent Event(AdEventKind kind) const {
    AdEvent event;
    event.kind = kind;
    if (kind == AdEventKind::Rewarded) {
      event.rewardType = settings.rewardType;
      event.rewardAmount = settings.rewardAmount;
    }
    return event;
  }

  World& world;
  MainThreadQueue& queue;
  const SimulatedAdSettings settings;
  Random random;                     // the network's thread only
  AdPresenter* presenter = nullptr;  // main thread only
  uint64_t lastId = 0;               // main thread only
  AdWorker worker;                   // last: its thread reads the members above
};

namespace {

using Core = SimulatedAdNetwork::Core;

// Every kind loads alike; a kind shows in its own way.
template <class Base>
class Simulated : public Base {
 public:
  // Base is built first and reads core->queue, before core_ takes the pointer by move. Ids start
  // at 1 and are unique within one network only.
  template <class... Args>
  Simulated(std::shared_ptr<Core> core, AdKind kind, Args&&... args)
      : Base(core->queue, std::forward<Args>(args)...),
        core_(std::move(core)),
        kind_(kind),
        id_(++core_->lastId) {}

 protected:
  std::weak_ptr<Ad> Self() { return this->weak_from_this(); }

  void RequestLoad(uint64_t ticket, const AdRequest& /*request*/) override {
    // Noted even when silent, since Answered must match the answers a replay delivers against it.
    lastLoad_ = ticket;
    if (core_->settings.silent) return;
    // Fixed on the main thread at the request, so the worker's own speed does not shift it: a load
    // at 10 with a latency of 0.5 is due at 10.5.
    const double due = core_->Now() + core_->settings.latency;
    std::weak_ptr<Simulated> self = std::static_pointer_cast<Simulated>(this->shared_from_this());
    Core* core = core_.get();
    core_->worker.Run([core, self, ticket, due] {
      // Decided before checking that the ad still lives, so a dropped ad uses its draw and later
      // loads get the same results either way.
      AdEvent event = core->DecideLoad();
      std::shared_ptr<Simulated> live = self.lock();
      if (!live) return;
      live->Report(ticket, std::move(event), due);
      core->ReleaseOnMainThread(std::move(live), due);
    });
  }

  void Dispose() override { Withdraw(); }

  // The content comes with the answer, so a replay that delivers the recorded one has it too. A
  // late answer to an older load, or one that comes after a show, fills nothing.
  void Answered(uint64_t ticket, const AdEvent& event) override {
    // With loads 1 and 2, an answer to 1 is ignored; with load 3 and then show 4, so is a late
    // answer to 3. A failure of the current load clears the content.
    if (AnswersLoad(event.kind) && ticket == lastLoad_ && lastLoad_ > lastShow_)
      content_ = event.kind == AdEventKind::Loaded;
  }

  AdShowing Showing(std::optional<float> verticalPosition = {}) {
    AdShowing showing{.id = id_, .network = core_->settings.network, .kind = kind_};
    // Ad classes without a size() keep AdShowing's defaults for size and position.
    if constexpr (requires { this->size(); }) {
      showing.size = this->size();
      showing.position = this->position();
    }
    showing.verticalPosition = verticalPosition;
    return showing;
  }

  // A full-screen ad shows its content once; the player's close brings the app back.
  void PresentFullScreen(uint64_t ticket) {
    // Set before the check, so even a show that finds nothing to present makes the answer to an
    // earlier load too late.
    lastShow_ = ticket;
    if (!content_ || !core_->presenter) return;
    content_ = false;
    const bool rewarded = kind_ == AdKind::RewardedVideo;
    // Weak, so a presenter that keeps the callback does not keep the core alive; a close after the
    // core is gone does nothing.
    std::weak_ptr<Core> weakCore = core_;
    core_->presenter->PresentFullScreen(
        Showing(), [weakCore, self = Self(), ticket, rewarded](bool completed) {
          const std::shared_ptr<Core> core = weakCore.lock();
          if (!core) return;
          const double now = core->Now();
          if (!core->settings.silent) PostApplicationPause(core->world, false, now);
          std::vector<AdEvent> events;
          // The reward comes before Closed; a video closed early reports Closed alone.
          if (rewarded && completed) events.push_back(core->Event(AdEventKind::Rewarded));
          events.push_back(core->Event(AdEventKind::Closed));
          core->Answer(self, ticket, std::move(events), now);
        });
    const double now = core_->Now();
    if (!core_->settings.silent) PostApplicationPause(core_->world, true, now);
    // A rewarded video reports Opening, Started, Impression; an interstitial leaves out Started.
    std::vector<AdEvent> events{core_->Event(AdEventKind::Opening)};
    if (rewarded) events.push_back(core_->Event(AdEventKind::Started));
    events.push_back(core_->Event(AdEventKind::Impression));
    core_->Answer(Self(), ticket, std::move(events), now);
  }

  // A strip stays on the screen until hidden, and may be shown again.
  void PresentStrip(uint64_t ticket, std::optional<float> verticalPosition = {}) {
    // Unlike a full-screen show, this leaves content_ set, so the strip can be shown again without
    // a new load.
    lastShow_ = ticket;
    if (!content_ || !core_->presenter) return;
    core_->presenter->PresentStrip(Showing(verticalPosition));
    onScreen_ = true;
    core_->Answer(Self(), ticket, {core_->Event(AdEventKind::Impression)}, core_->Now());
  }

  void Withdraw() {
    // Hide and Dispose both end here, and the flag lets only the first reach the presenter.
    // Full-screen ads never set it, so disposing of one withdraws nothing.
    if (!onScreen_) return;
    onScreen_ = false;
    if (core_->presenter) core_->presenter->Withdraw(id_);
  }

 private:
  std::shared_ptr<Core> core_;
  AdKind kind_;
  uint64_t id_;
  uint64_t lastLoad_ = 0;
  uint64_t lastShow_ = 0;
  bool content_ = false;
  bool onScreen_ = false;
};

class SimulatedInterstitial : public Simulated<InterstitialAd> {
 public:
  using Simulated::Simulated;

 protected:
  void RequestShow(uint64_t ticket) override { PresentFullScreen(ticket); }
};

class SimulatedRewardedVideo : public Simulated<RewardedVideoAd> {
 public:
  using Simulated::Simulated;

 protected:
  void RequestShow(uint64_t ticket) override { PresentFullScreen(ticket); }
};

class SimulatedBanner : public Simulated<BannerAd> {
 public:
  using Simulated::Simulated;
  void Hide() override { Withdraw(); }

 protected:
  void RequestShow(uint64_t ticket, std::optional<float> verticalPosition) override {
    PresentStrip(ticket, verticalPosition);
  }
};

class SimulatedNative : public Simulated<NativeExpressAd> {
 public:
  using Simulated::Simulated;
  void Hide() override { Withdraw(); }

 protected:
  void RequestShow(uint64_t ticket) override { PresentStrip(ticket); }
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world, SimulatedAdSettings settings)
    : core_(std::make_shared<Core>(world, std::move(settings))) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // From here on Run refuses jobs, so ads that outlive the network can still ask but hear nothing.
  core_->worker.Stop();
  // The ads it made may outlive it, but its presenter is only ever taken back through it.
  core_->presenter = nullptr;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(std::string unitId) {
  return std::make_shared<SimulatedInterstitial>(core_, AdKind::Interstitial, std::move(unitId));
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                           AdPosition position) {
  return std::make_shared<SimulatedBanner>(core_, AdKind::Banner, std::move(unitId), size,
                                           position);
}

std::shared_ptr<NativeExpressAd> SimulatedAdNetwork::CreateNativeExpress(std::string unitId,
                                                                         AdSize size,
                                                                         AdPosition position) {
  return std::make_shared<SimulatedNative>(core_, AdKind::NativeExpress, std::move(unitId), size,
                                           position);
}

// Made at the first call and then held by the network. It holds the core in turn, but the core
// does not hold it, so there is no cycle.
std::shared_ptr<RewardedVideoAd> SimulatedAdNetwork::RewardedVideo() {
  if (!rewardedVideo_)
    rewardedVideo_ = std::make_shared<SimulatedRewardedVideo>(core_, AdKind::RewardedVideo);
  return rewardedVideo_;
}

float SimulatedAdNetwork::ScreenHeight() const {
  return core_->settings.screenHeight;
}

void SimulatedAdNetwork::SetPresenter(AdPresenter* presenter) {
  core_->presenter = presenter;
}

void SimulatedAdNetwork::RemovePresenter(AdPresenter* presenter) {
  if (core_->presenter == presenter) core_->presenter = nullptr;
}

// The reference is into the core, so it must not be kept beyond the network and its ads.
const SimulatedAdSettings& SimulatedAdNetwork::settings() const {
  return core_->settings;
}

}  // namespace m3
