#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/daily/LocalCalendar.h"
#include "platform/ui/UiEvent.h"

namespace m3 {

// What one day of the calendar gives: a unit the game knows by name, and how many.
struct DailyReward {
  std::string unit;
  int count = 0;
};

// A seven-day prize calendar with one claim per local calendar day. Claiming on the day after
// the last claim moves on to the next day, after day 7 back to day 1; a day missed starts again
// at day 1. Its state is three keys of the store, written and saved with each claim:
//   "LastReward"       int     the day last claimed, 1 to 7
//   "LastRewardTime"   string  when it was claimed (InstantText); its local date is the day
//                              the streak counts from
//   "TimedRewardsTime" string  when the next claim opens: the local midnight after the claim's
//                              day. Before it nothing can be claimed, so a clock set back behind
//                              the claim claims nothing.
// Missing, unreadable or contradictory values read as "never claimed".
class DailyRewards : public Component {
 public:
  static constexpr int kDays = 7;
  static inline Ref<DailyRewards> Instance;

  // ---- Settings ----
  std::array<DailyReward, kDays> rewards;  // day 1 first
  WallClock clock = std::chrono::system_clock::now;

  // The day just claimed, once the keys are saved.
  UiEvent<int> onClaimPrize;

  // The day a claim now gives, 1 to 7; 0 when today's prize is taken or the clock is behind the
  // last claim.
  int AvailableDay() const;
  // False, with a log line, when there is nothing to claim; nothing is written then.
  bool ClaimPrize();
  // An empty prize for a day outside 1 to 7.
  DailyReward GetReward(int day) const;
  // When the next claim opens; none before the first claim.
  std::optional<Instant> NextClaimTime() const;

 protected:
  void Awake() override;

 private:
  struct LastClaim {
    int day = 0;
    Instant time;
    Instant opens;
  };
  enum class Stored { Never, Readable, Unreadable };

  Stored Load(LastClaim& claim) const;
  static int DayAt(Instant now, Stored stored, const LastClaim& last);
};

}  // namespace m3
