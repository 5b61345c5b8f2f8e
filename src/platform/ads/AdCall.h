#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/OutsideCall.h"
#include "platform/ads/Ad.h"
#include "platform/ads/AdEvent.h"

namespace m3 {

// An answer a network sent one ad, as a recording names it: the ad by what stays the same from
// one run to the next (its kind, its ordinal among the world's ads and its unit, see AdRoster),
// the ticket of the load or show it answers (counted from the ad's last one at the roster's
// anchor: 0 is a request made before it), and the event with only the fields its kind carries.
struct AdCall {
  AdKind kind = AdKind::Interstitial;
  uint64_t ordinal = 0;
  std::string unitId;
  int64_t ticket = 0;
  AdEvent event;

  friend bool operator==(const AdCall& a, const AdCall& b) {
    return a.kind == b.kind && a.ordinal == b.ordinal && a.unitId == b.unitId &&
           a.ticket == b.ticket && a.event.kind == b.event.kind &&
           a.event.message == b.event.message && a.event.rewardType == b.event.rewardType &&
           a.event.rewardAmount == b.event.rewardAmount;
  }
};

inline constexpr const char* kAdCallTarget = "ad";

// "ad rewarded-video 3 UNIT 2 rewarded coins 1": words after the target are
//   KIND ORDINAL UNIT TICKET EVENT [MESSAGE | TYPE AMOUNT]
// where a failed load carries its message and a reward its type and amount.
OutsideCall ToOutsideCall(const AdCall& call);
// None, with the reason, when the words are not an ad call's.
std::optional<AdCall> ReadAdCall(const OutsideCall& call, std::string& error);

// "rewarded-video 3 \"unit\"": the ad as the messages name it.
std::string DescribeAd(AdKind kind, uint64_t ordinal, const std::string& unitId);

}  // namespace m3
