#pragma once

#include <array>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/daily/DailyRewards.h"

namespace m3 {

class GameObject;

// The daily prize's window: its canvas shows while a prize can be claimed, with the day it gives
// marked and the days already won in this run of days ticked. It looks again when it starts,
// whenever it is shown, and, while the game runs, when the next claim opens. A window closed with
// its prize unclaimed comes back the next time it is shown or started.
class DailyRewardsView : public Component {
 public:
  // ---- Filled by the scene ----
  Ref<DailyRewards> rewards;
  Ref<GameObject> canvas;
  std::array<Ref<GameObject>, DailyRewards::kDays> todayMarks;  // day 1 first
  std::array<Ref<GameObject>, DailyRewards::kDays> wonMarks;

  // The claim button: claims and hides the window.
  void Claim();
  // The close button.
  void Close();
  void Refresh();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Update() override;

  bool started_ = false;
  std::optional<Instant> wakeAt_;
};

}  // namespace m3
