#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OutsideCall.h"

namespace m3 {

// How work done on other threads (ad networks, services) reaches the game: any thread posts a
// call, the world drains the queue once per frame on the main thread. A call may be held until a
// moment of real time, so a simulated service can keep a latency measured on the game's clock.
class MainThreadQueue {
 public:
  // Any thread. Runs at the first drain at or after realTime (the world's unscaled time).
  void Post(std::function<void()> call, double realTime = 0);
  // The same for a call that says what it does: `label` runs on the main thread just before the
  // call and names it for a recording; none when the call will change nothing the game can see.
  void Post(std::function<std::optional<OutsideCall>()> label, std::function<void()> call,
            double realTime = 0);

  // Work promised to the queue: a service that hands a request to its own thread says so before,
  // and that thread calls Fulfil once it has posted what the request gave. A drain that waits for
  // promises (the headless runtime) then sees the same calls at the same frames on every run.
  void Promise();
  void Fulfil();
  void SetWaitForPromises(bool wait) { waitForPromises_ = wait; }

  // Main thread: runs every call due by now, in order of due time and then of posting. Calls
  // posted while draining wait for the next drain. `labelled` hears each labelled call just
  // before it runs. The number of calls run.
  size_t Drain(double now, const std::function<void(const OutsideCall&)>& labelled = {});

  // Main thread: who does the recorded calls of a target again; one per target.
  void SetPerformer(std::string target, std::shared_ptr<OutsideCallPerformer> performer);
  std::shared_ptr<OutsideCallPerformer> performer(std::string_view target) const;
  // Empty when done; else why not.
  std::string Perform(const OutsideCall& call) const;

  size_t size() const;

 private:
  struct Entry {
    double due;
    uint64_t order;
    std::function<void()> call;
    std::function<std::optional<OutsideCall>()> label;
  };
  mutable std::mutex mutex_;
  std::condition_variable promisesKept_;
  std::vector<Entry> entries_;
  std::vector<Entry> due_;  // reused by Drain
  uint64_t nextOrder_ = 0;
  std::map<std::string, std::shared_ptr<OutsideCallPerformer>, std::less<>> performers_;
  int promises_ = 0;
  bool waitForPromises_ = false;
};

}  // namespace m3
