#include "progress/LIFESAddCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "progress/InitScript.h"
#include "progress/LocalDateTime.h"

namespace m3 {

namespace {

// The zero moment (year 1) in the exit-time form: what an exit time never set may read as.
constexpr std::string_view kZeroDateTime = "0001-01-01 00:00:00";

long long Whole(double seconds) {
  return static_cast<long long>(std::floor(seconds));
}

}  // namespace

void LIFESAddCounter::Start() {
  text = gameObject().GetComponent<Label>();
  const InitScript* progress = InitScript::Instance.get();
  if (!progress) return;
  TotalTimeForRestLife = progress->TotalTimeForRestLifeHours * 60 * 60 +
                         progress->TotalTimeForRestLifeMin * 60 + progress->TotalTimeForRestLifeSec;
  InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::ResetTimer() {
  InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::TimeCount(float tick) {
  InitScript* progress = InitScript::Instance.get();
  if (!progress) return;
  if (InitScript::RestLifeTimer <= 0) ResetTimer();
  InitScript::RestLifeTimer -= tick;
  // A clock set back ticks backwards; unbounded, it would push the next life hours away.
  if (tick < 0)
    InitScript::RestLifeTimer = std::min(InitScript::RestLifeTimer, TotalTimeForRestLife);
  if (InitScript::RestLifeTimer <= 1.0f && InitScript::lifes() < progress->CapOfLife) {
    progress->AddLife(1);
    ResetTimer();
  }
}

bool LIFESAddCounter::CheckPassedTime() {
  InitScript* progress = InitScript::Instance.get();
  if (!progress) return false;
  const auto now = progress->localClock();
  std::string& exit = InitScript::DateOfExit;
  if (!exit.empty() && exit != kZeroDateTime && !ParseLocalDateTime(exit)) {
    // Another form, say from an older build: counting from now keeps the counter working.
    Log::Write(fmt::format("Lives: unreadable DateOfExit \"{}\", counting from now", exit));
    exit.clear();
  }
  if (exit.empty() || exit == kZeroDateTime) exit = LocalDateTimeText(now);
  const double passed =
      std::chrono::duration<double>(now - ParseLocalDateTime(exit).value_or(now)).count();
  if (passed > TotalTimeForRestLife * (progress->CapOfLife - InitScript::lifes())) {
    progress->RestoreLifes();
    InitScript::RestLifeTimer = 0;
    return false;
  }
  TimeCount(static_cast<float>(passed));
  return true;
}

void LIFESAddCounter::Update() {
  const InitScript* progress = InitScript::Instance.get();
  if (!progress) return;
  if (!startTimer && InitScript::lifes() < progress->CapOfLife && CheckPassedTime())
    startTimer = true;
  // Nothing comes back at the cap, so time watched there is not time away: left at an old exit,
  // a life lost in front of this counter would be given straight back.
  if (!startTimer && InitScript::lifes() >= progress->CapOfLife) MarkExit();
  // Lives come back in real time: the unscaled delta keeps them coming while a level is paused
  // (time scale 0).
  if (startTimer) TimeCount(static_cast<float>(world().time().unscaledDeltaTime));
  ShowCountdown(*progress);
}

void LIFESAddCounter::ShowCountdown(const InitScript& progress) {
  if (!text) return;
  if (InitScript::lifes() >= progress.CapOfLife) {
    text->text = "   Full";
    return;
  }
  text->enabled = true;
  const double left = InitScript::RestLifeTimer;
  if (progress.TotalTimeForRestLifeHours <= 0) {
    const long long minutes = Whole(left / 60);
    text->text = fmt::format("{:02}:{:02}", minutes, Whole(left - 60.0 * minutes));
  } else {
    const long long hours = Whole(left / 3600);
    const long long minutes = Whole((left - 3600.0 * hours) / 60);
    text->text = fmt::format("{:02}:{:02}:{:02}", hours, minutes,
                             Whole(left - 3600.0 * hours - 60.0 * minutes));
  }
}

void LIFESAddCounter::OnDisable() {
  MarkExit();
}

void LIFESAddCounter::OnDestroy() {
  MarkExit();
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
  if (paused) {
    MarkExit();
  } else {
    // The next frame credits the time spent in the background.
    startTimer = false;
  }
}

void LIFESAddCounter::MarkExit() {
  if (const InitScript* progress = InitScript::Instance.get())
    InitScript::DateOfExit = LocalDateTimeText(progress->localClock());
}

}  // namespace m3
