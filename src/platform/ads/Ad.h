#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace m3 {

class AdRoster;
class MainThreadQueue;

enum class AdKind { Interstitial, RewardedVideo, Banner, NativeExpress };

// One ad object of a network. The game calls it on the main thread; the network answers each
// load and show on a thread of its own through Report. Every answer reaches the callbacks on the
// main thread, at most once per load or show and kind of event, never for a load or show that was
// not asked for, and never after Destroy: a network that repeats or reorders its callbacks cannot
// make one shown ad pay twice.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdCallbacks callbacks;

  virtual AdKind kind() const = 0;
  const std::string& unitId() const { return unitId_; }
  // Set by a Loaded answer, cleared by a failed load and by Show.
  bool IsLoaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }

  void Load(const AdRequest& request);
  void Destroy();

  // Any thread, on an ad the caller keeps alive: the answer to the load or show of that ticket,
  // delivered at the first frame at or after realTime (the world's unscaled time).
  void Report(uint64_t ticket, AdEvent event, double realTime = 0);

 protected:
  Ad(MainThreadQueue& queue, std::string unitId);

  void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }
  // Counts a show and clears IsLoaded; the network answers with the ticket it gives.
  uint64_t BeginShow();

  // The network's side; each gets the ticket its answers must carry.
  virtual void RequestLoad(uint64_t ticket, const AdRequest& request) = 0;
  virtual void Dispose() {}
  // Hears each answer the game will hear, just before its callbacks.
  virtual void Answered(uint64_t /*ticket*/, const AdEvent& /*event*/) {}

 private:
  friend class AdRoster;  // names the answers for a recording, and delivers a replay's
  void Deliver(uint64_t ticket, const AdEvent& event);

  MainThreadQueue& queue_;
  std::shared_ptr<AdRoster> roster_;
  uint64_t serial_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  uint64_t lastTicket_ = 0;
  uint64_t lastShow_ = 0;
  std::set<uint64_t> showTickets_;
  std::set<std::pair<uint64_t, AdEventKind>> delivered_;
};

// A full-screen ad, shown once per load.
class InterstitialAd : public Ad {
 public:
  AdKind kind() const final { return AdKind::Interstitial; }
  void Show() { RequestShow(BeginShow()); }

 protected:
  using Ad::Ad;
  virtual void RequestShow(uint64_t ticket) = 0;
};

// Where a banner or a native ad sits on the screen.
enum class AdPosition { Bottom, Center, Top };

// In points of the game area; a width of 0 is the full width (a smart banner).
struct AdSize {
  int width = 0;
  int height = 50;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// A strip that stays until hidden or destroyed. ShowAt places it at a vertical position in points
// from the top (the Audience Network places its banner itself).
class BannerAd : public Ad {
 public:
  AdKind kind() const final { return AdKind::Banner; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  void Show() { RequestShow(BeginShow(), {}); }
  void ShowAt(float verticalPosition) { RequestShow(BeginShow(), verticalPosition); }
  virtual void Hide() = 0;

 protected:
  BannerAd(MainThreadQueue& queue, std::string unitId, AdSize size, AdPosition position)
      : Ad(queue, std::move(unitId)), size_(size), position_(position) {}
  virtual void RequestShow(uint64_t ticket, std::optional<float> verticalPosition) = 0;

 private:
  AdSize size_;
  AdPosition position_;
};

// A native ad of a fixed size, shown and hidden at will while it lives.
class NativeExpressAd : public Ad {
 public:
  AdKind kind() const final { return AdKind::NativeExpress; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  void Show() { RequestShow(BeginShow()); }
  virtual void Hide() = 0;

 protected:
  NativeExpressAd(MainThreadQueue& queue, std::string unitId, AdSize size, AdPosition position)
      : Ad(queue, std::move(unitId)), size_(size), position_(position) {}
  virtual void RequestShow(uint64_t ticket) = 0;

 private:
  AdSize size_;
  AdPosition position_;
};

// The network's one rewarded video, loaded for a unit named at each load.
class RewardedVideoAd : public Ad {
 public:
  AdKind kind() const final { return AdKind::RewardedVideo; }
  void Load(const AdRequest& request, std::string unitId) {
    SetUnitId(std::move(unitId));
    Ad::Load(request);
  }
  void Show() { RequestShow(BeginShow()); }

 protected:
  explicit RewardedVideoAd(MainThreadQueue& queue) : Ad(queue, {}) {}
  virtual void RequestShow(uint64_t ticket) = 0;
};

}  // namespace m3
