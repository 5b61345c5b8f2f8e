#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/OutsideCall.h"

namespace m3 {

class Ad;
class MainThreadQueue;

// The ads alive in one world, by the ordinal of their making, and the performer of their recorded
// answers: a replay delivers each to the ad it names, as its network once did.
class AdRoster : public OutsideCallPerformer {
 public:
  // Main thread: the roster of the queue's world, made with the first ad.
  static std::shared_ptr<AdRoster> Of(MainThreadQueue& queue);

  // The ad's ordinal.
  uint64_t Join(Ad& ad);
  void Leave(uint64_t ordinal);

  // Delivers the answer to the ad of that ordinal, kind and unit; an error when there is none.
  std::string Perform(const OutsideCall& call) override;

 private:
  std::mutex mutex_;  // an ad may go on any thread that held it last
  uint64_t lastOrdinal_ = 0;
  std::map<uint64_t, Ad*> ads_;
};

}  // namespace m3
