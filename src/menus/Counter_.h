#pragma once

#include "platform/Component.h"

namespace m3 {

class Label;
class LevelManager;

// Rewrites the label on its object every frame from the live value that the object's name asks
// for. A label with a name it does not know keeps its text.
class Counter_ : public Component {
 public:
  Label* txt = nullptr;
  float lastTime = 0;  // when the time-out sound last played
  bool alert = false;  // the low-moves sound has played

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Update() override;
  // Moves or time left, in the warning colours near the end.
  void ShowLimit(const LevelManager& level);
  void ShowGoalText(const LevelManager& level);
  void SetWarning(bool warning);
};

}  // namespace m3
