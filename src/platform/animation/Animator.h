#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Playhead.h"

namespace m3 {

// Plays the states of a shared controller on its object, led by its own parameter values. Each
// frame it first tries the transitions (at most one fires), then moves the state on in scaled
// time, samples its motion and sends the events passed. A state entered in a frame shows its first
// pose at once and moves from the next frame on. A parameter name the controller does not declare,
// or one of another kind, is logged and changes nothing (reads give false or 0).
class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Parameters go back to their initial values and the default state starts.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // A trigger stays set until a transition that names it fires, or until it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Starts the state from its beginning and resumes playback; false, logged, if there is none.
  bool Play(std::string_view state);
  // Empty before a controller is set.
  const std::string& currentStateName() const;
  // Time in the state over its length, loops included (a state without length: 1 once it moved).
  double normalizedTime() const;

  // Leaves the object alone: no transitions, no time in the state, no events, until StartPlayback
  // or Play. Parameters can still be set.
  void StopPlayback() { playbackStopped_ = true; }
  void StartPlayback();
  bool playbackStopped() const { return playbackStopped_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  void SetValue(int parameter, int value);
  void Reset();
  void EnterDefaultState();
  void Enter(int state);
  bool Holds(const AnimatorLink& link) const;
  void TryTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;     // by parameter
  uint64_t setParameters_ = 0;  // bit i: values_[i] is not 0 (the first 64)
  int state_ = -1;
  Playhead playhead_;
  AnimationEvent endEvent_;  // the current state's
  int64_t startFrame_ = 0;
  uint64_t stateSerial_ = 0;  // tells an event handler's Play from the state it interrupts
  bool playbackStopped_ = false;
  bool awake_ = false;
};

}  // namespace m3
