/*
 * Decides which prize day can be claimed and records the claims in the store. Load reads the last
 * claim and checks it, and DayAt derives the day from it and the current time. AvailableDay and
 * ClaimPrize share these two steps, so what is shown and what is granted follow the same rules.
 */
#include "platform/daily/DailyRewards.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/World.h"

namespace m3 {

namespace {

constexpr const char* kLastReward = "LastReward";
constexpr const char* kLastRewardTime = "LastRewardTime";
constexpr const char* kTimedRewardsTime = "TimedRewardsTime";

}  // namespace

void DailyRewards::Awake() {
  Instance = this;
}

DailyRewards::Stored DailyRewards::Load(LastClaim& claim) const {
  const Store& store = world().store();
  // One key present is enough to go on to the checks below, so a partly stored claim counts as
  // unreadable rather than never made. Both lead to day 1, but ClaimPrize logs the unreadable one.
  if (!store.HasKey(kLastReward) && !store.HasKey(kLastRewardTime) &&
      !store.HasKey(kTimedRewardsTime))
    return Stored::Never;
  claim.day = store.GetInt(kLastReward);
  const auto time = ParseInstant(store.GetString(kLastRewardTime));
  const auto opens = ParseInstant(store.GetString(kTimedRewardsTime));
  // The next midnight is never two days after the claim, in any time zone.
  if (claim.day < 1 || claim.day > kDays || !time || !opens || *opens <= *time ||
      *opens > *time + std::chrono::days{2})
    return Stored::Unreadable;
  claim.time = *time;
  claim.opens = *opens;
  return Stored::Readable;
}

int DailyRewards::DayAt(Instant now, Stored stored, const LastClaim& last) {
  if (stored != Stored::Readable) return 1;
  // The opening is after the claim, so this also refuses a clock set back behind the claim; the
  // dates keep to one claim a day after a move to a time zone further west.
  const std::chrono::sys_days today = LocalDate(now);
  const std::chrono::sys_days claimed = LocalDate(last.time);
  if (now < last.opens || today <= claimed) return 0;
  // After day 3, a claim on the next date gives 4 and a later one gives 1; after day 7, 7 % 7 + 1
  // gives 1 again.
  return today == claimed + std::chrono::days{1} ? last.day % kDays + 1 : 1;
}

int DailyRewards::AvailableDay() const {
  LastClaim last;
  const Stored stored = Load(last);
  return DayAt(clock(), stored, last);
}

bool DailyRewards::ClaimPrize() {
  // The clock is read once, so the day granted and the times stored belong to the same moment,
  // even around midnight.
  const Instant now = clock();
  LastClaim last;
  const Stored stored = Load(last);
  const int day = DayAt(now, stored, last);
  if (day == 0) {
    // DayAt returns 0 just for a readable claim, so last.time is filled in here.
    Log::Write(now < last.time
                   ? fmt::format("Daily prize refused: the clock is behind the last claim ({})",
                                 InstantText(last.time))
                   : std::string("Daily prize refused: today's prize is already claimed"));
    return false;
  }
  if (stored == Stored::Unreadable)
    Log::Write("Daily prize: the stored claim is unreadable and counts as never claimed");
  Store& store = world().store();
  store.SetInt(kLastReward, day);
  store.SetString(kLastRewardTime, InstantText(now));
  // A claim at 23:50 opens the next one ten minutes later, at local midnight.
  store.SetString(kTimedRewardsTime,
                  InstantText(StartOfLocalDate(LocalDate(now) + std::chrono::days{1})));
  store.Save();
  onClaimPrize.Invoke(day);
  return true;
}

DailyReward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > kDays) return {};
  return rewards[static_cast<size_t>(day - 1)];
}

std::optional<Instant> DailyRewards::NextClaimTime() const {
  LastClaim last;
  // An unreadable claim has no next opening either, since DayAt lets day 1 be claimed at once.
  if (Load(last) != Stored::Readable) return std::nullopt;
  return last.opens;
}

}  // namespace m3
