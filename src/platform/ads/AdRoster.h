#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/OutsideCall.h"
#include "platform/ads/AdCall.h"

namespace m3 {

class Ad;
class MainThreadQueue;

// The ads alive in one world, in the order they were made, and the performer of their recorded
// answers: a replay delivers each to the ad it names, as its network once did.
class AdRoster : public OutsideCallPerformer {
 public:
  // Main thread: the roster of the queue's world, made with the first ad.
  static std::shared_ptr<AdRoster> Of(MainThreadQueue& queue);

  // Its serial, from 1.
  uint64_t Join(Ad& ad);
  void Leave(uint64_t serial);

  // Main thread. Names ads and tickets as a world that starts now would: the ads alive now are
  // 1, 2, ... in the order they were made and those made later follow them, and each ad's tickets
  // count from its last one now. A recording anchors where it starts, its replay at the same
  // point.
  void Anchor();
  // Main thread: the answer to one of the ad's tickets as a recording names it.
  AdCall CallFor(const Ad& ad, uint64_t serial, uint64_t ticket, const AdEvent& event) const;
  // Main thread: the answers that bring the ads of a world anchored now where these are: a fill
  // for each that holds one.
  std::vector<OutsideCall> Filled() const;

  // Delivers the answer to the ad of that ordinal, kind and unit; an error when there is none.
  std::string Perform(const OutsideCall& call) override;

 private:
  struct Anchored {
    uint64_t serial;
    uint64_t lastTicket;
  };
  uint64_t OrdinalOf(uint64_t serial) const;
  uint64_t TicketBase(uint64_t serial) const;

  mutable std::mutex mutex_;  // an ad may go on any thread that held it last
  uint64_t lastSerial_ = 0;
  std::map<uint64_t, Ad*> ads_;
  uint64_t anchorSerial_ = 0;  // the last serial at the anchor
  std::vector<Anchored> anchored_;
};

}  // namespace m3
