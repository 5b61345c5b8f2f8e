#pragma once

#include "platform/Component.h"

namespace m3 {

class InitScript;
class Label;

// Gives lives back over real time and shows the countdown to the next one on its label. The
// countdown and the lives are the progress controller's; every shown counter advances them.
class LIFESAddCounter : public Component {
 public:
  Label* text = nullptr;
  float TotalTimeForRestLife = 900;  // seconds per life; recomputed at start
  bool startTimer = false;           // the time away has been credited

  void ResetTimer();
  // One life at most, however long the tick.
  void TimeCount(float tick);
  // Credits the time since InitScript::DateOfExit; false when that refilled every life.
  bool CheckPassedTime();

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Update() override;
  void ShowCountdown(const InitScript& progress);
  void MarkExit();
};

}  // namespace m3
