/*
 * Shows the prize calendar while a prize can be claimed, and otherwise hides it and waits for the
 * next opening time.
 */
#include "platform/daily/DailyRewardsView.h"

#include "platform/SceneLookup.h"

namespace m3 {

void DailyRewardsView::Start() {
  started_ = true;
  Refresh();
}

void DailyRewardsView::OnEnable() {
  // Before Start the scene may still be setting the clock and the prizes.
  if (started_) Refresh();
}

void DailyRewardsView::Update() {
  if (wakeAt_ && rewards && rewards->clock() >= *wakeAt_) Refresh();
}

void DailyRewardsView::Refresh() {
  wakeAt_.reset();
  if (!rewards) return;
  const int day = rewards->AvailableDay();
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    SetShown(todayMarks[static_cast<size_t>(i)], i + 1 == day);
    // On day 3, days 1 and 2 show as won and day 3 as today; day 0 marks nothing.
    SetShown(wonMarks[static_cast<size_t>(i)], i + 1 < day);
  }
  SetShown(canvas, day > 0);
  if (day == 0) wakeAt_ = rewards->NextClaimTime();
}

void DailyRewardsView::Claim() {
  if (rewards) rewards->ClaimPrize();
  // Runs after a refused claim too, so the view matches the stored state.
  Refresh();
}

void DailyRewardsView::Close() {
  SetShown(canvas, false);
}

}  // namespace m3
