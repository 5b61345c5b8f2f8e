/*
 * Runs the state machine of an AnimatorController on one object. The controller is shared and
 * const; parameter values, the current state and the playhead are kept here. Callers set
 * parameters by name, and each Update tries one transition, advances the playhead, samples the
 * state's motion and sends the events passed. A state change goes through Enter, which, like
 * Reset, raises stateSerial_, so that Update notices when an event handler has changed the state
 * under it.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationFrame.h"

namespace m3 {

namespace {

const char* KindName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "a trigger";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Integer:
      return "an integer";
  }
  return "a parameter";
}

// Bools and triggers are stored as 0 or 1, so one integer comparison serves every parameter type.
// If and IfNot ignore the threshold.
bool Compare(ConditionMode mode, int value, int threshold) {
  switch (mode) {
    case ConditionMode::If:
      return value != 0;
    case ConditionMode::IfNot:
      return value == 0;
    case ConditionMode::Equals:
      return value == threshold;
    case ConditionMode::NotEqual:
      return value != threshold;
    case ConditionMode::Greater:
      return value > threshold;
    case ConditionMode::Less:
      return value < threshold;
  }
  return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  Reset();
}

void Animator::Awake() {
  awake_ = true;
  // A state played while the object was being built stays.
  if (state_ < 0) EnterDefaultState();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  // Lets an Update that is sending events see that its controller was replaced.
  ++stateSerial_;
  values_.clear();
  setParameters_ = 0;
  state_ = -1;
  if (!controller_) return;
  values_.resize(controller_->parameters().size());
  // Goes through SetValue so that the bits in setParameters_ match the initial values.
  for (size_t i = 0; i < values_.size(); ++i)
    SetValue(static_cast<int>(i), controller_->parameters()[i].initialValue);
  // Before Awake there is no object to pose yet.
  if (awake_) EnterDefaultState();
}

void Animator::EnterDefaultState() {
  if (controller_ && controller_->defaultState() >= 0) Enter(controller_->defaultState());
}

void Animator::SetValue(int parameter, int value) {
  values_[static_cast<size_t>(parameter)] = value;
  // The mask has 64 bits and a wider shift is undefined, so parameters from index 64 on have only
  // their value. Parameter 3, when not zero, sets bit value 8.
  if (parameter >= 64) return;
  const uint64_t bit = uint64_t{1} << parameter;
  setParameters_ = value != 0 ? setParameters_ | bit : setParameters_ & ~bit;
}

// Finds a parameter by name and checks its type. Either mismatch is logged and gives -1, on which
// the setters do nothing and the getters return false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    Log::Write(fmt::format("Animator on '{}' has no parameter '{}'", gameObject().name(), name));
    return -1;
  }
  if (controller_->parameters()[static_cast<size_t>(index)].type != type) {
    Log::Write(fmt::format(
        "Animator on '{}': parameter '{}' is {}, not {}", gameObject().name(), name,
        KindName(controller_->parameters()[static_cast<size_t>(index)].type), KindName(type)));
    return -1;
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0)
    SetValue(index, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0)
    SetValue(index, 0);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = Parameter(name, AnimatorParameterType::Trigger);
  return index >= 0 && values_[static_cast<size_t>(index)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int index = Parameter(name, AnimatorParameterType::Bool); index >= 0)
    SetValue(index, value ? 1 : 0);
}

bool Animator::GetBool(std::string_view name) const {
  const int index = Parameter(name, AnimatorParameterType::Bool);
  return index >= 0 && values_[static_cast<size_t>(index)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int index = Parameter(name, AnimatorParameterType::Integer); index >= 0)
    SetValue(index, value);
}

int Animator::GetInteger(std::string_view name) const {
  const int index = Parameter(name, AnimatorParameterType::Integer);
  return index >= 0 ? values_[static_cast<size_t>(index)] : 0;
}

bool Animator::Play(std::string_view state) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::Write(fmt::format("Animator on '{}' has no state '{}'", gameObject().name(), state));
    return false;
  }
  // Playing a state also ends a stopped playback. Playing the current state starts it again from
  // 0.
  playbackStopped_ = false;
  Enter(index);
  return true;
}

void Animator::StartPlayback() {
  // Without this return, a call during normal playback would renew the start frame and cost the
  // animation a frame of time.
  if (!playbackStopped_) return;
  playbackStopped_ = false;
  startFrame_ = AnimationStartFrame(world());
}

const std::string& Animator::currentStateName() const {
  // Static, so the returned reference stays valid when there is no state.
  static const std::string kNone;
  return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : kNone;
}

double Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  // A state without length cannot be divided by; it counts as complete once it has started.
  // Otherwise loops add up: 5 seconds into a 2-second loop gives 2.5.
  if (playhead_.length() <= 0) return playhead_.started() ? 1 : 0;
  return playhead_.elapsed() / playhead_.length();
}

// The index must be valid for the current controller. The first pose is shown at once, and the
// start frame keeps the playhead still until the next frame.
void Animator::Enter(int state) {
  ++stateSerial_;
  state_ = state;
  const AnimatorState& entered = controller_->states()[static_cast<size_t>(state)];
  playhead_ = Playhead(entered.length, entered.loop);
  // A copy held by the animator, built as an ordinary event at the state's end so that it can be
  // collected like the motion's own.
  endEvent_ = {entered.length, entered.endEvent};
  startFrame_ = AnimationStartFrame(world());
  if (entered.motion) entered.motion->Sample(gameObject(), 0);
}

bool Animator::Holds(const AnimatorLink& link) const {
  // Bits the link needs that are not set: a mask of 5 with only 4 set leaves 1, so the link fails
  // without a look at its conditions.
  if ((link.ifMask & ~setParameters_) != 0) return false;
  if (link.exitTime && normalizedTime() < *link.exitTime) return false;
  // True for an empty list, so a link with only an exit time fires on time alone.
  return std::all_of(link.conditions.begin(), link.conditions.end(),
                     [this](const AnimatorLink::Condition& condition) {
                       return Compare(condition.mode,
                                      values_[static_cast<size_t>(condition.parameter)],
                                      condition.threshold);
                     });
}

void Animator::TryTransition() {
  const AnimatorController::LinkSummary any = controller_->SummaryFrom(AnimatorLink::kAnyState);
  const AnimatorController::LinkSummary here = controller_->SummaryFrom(state_);
  // Most frames no parameter a link waits for is set: nothing can fire.
  if (!any.unmasked && !here.unmasked && ((any.ifBits | here.ifBits) & setParameters_) == 0) return;
  const auto& links = controller_->links();
  // Links from any state come before those of the current state, and the first that holds wins. At
  // most one is taken per call.
  for (const int from : {AnimatorLink::kAnyState, state_}) {
    for (const int index : controller_->LinksFrom(from)) {
      const AnimatorLink& link = links[static_cast<size_t>(index)];
      // Without this, a link whose conditions stay true would restart its own target every frame.
      if (from == AnimatorLink::kAnyState && !link.canTransitionToSelf && link.to == state_)
        continue;
      if (!Holds(link)) continue;
      for (const AnimatorLink::Condition& condition : link.conditions) {
        const auto& parameter = controller_->parameters()[static_cast<size_t>(condition.parameter)];
        // Only the triggers tested by the link taken are used up; others stay set for a later
        // transition.
        if (parameter.type == AnimatorParameterType::Trigger) SetValue(condition.parameter, 0);
      }
      Enter(link.to);
      return;
    }
  }
}

void Animator::Update() {
  if (!controller_ || state_ < 0 || playbackStopped_) return;
  // A state entered now stays at its start until the next frame.
  TryTransition();
  // Looked up after TryTransition, which may have changed state_.
  const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
  playhead_.Advance(AnimationDelta(world(), startFrame_));
  std::vector<PassedEvent> passed;
  if (state.motion) {
    state.motion->Sample(gameObject(), static_cast<float>(playhead_.position()));
    playhead_.CollectPassed(state.motion->events(), passed);
  }
  if (!endEvent_.name.empty()) playhead_.CollectPassed({&endEvent_, 1}, passed);
  // The motion's events before the end event at the same time.
  std::stable_sort(passed.begin(), passed.end(),
                   [](const PassedEvent& a, const PassedEvent& b) { return a.at < b.at; });
  if (passed.empty()) return;
  // Held here: an event may give the animator another controller, and the events are its.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  // Taken after the transition above, so only changes made by the handlers below count.
  const uint64_t serial = stateSerial_;
  for (const PassedEvent& event : passed) {
    // A handler that enters another state replaces the end event.
    const std::string name = event.event->name;
    SendAnimationEvent(gameObject(), name);
    // The rest of the events belong to the state that was left or stopped. If events at 0.5 and 1
    // pass in one frame and the first handler calls Play, the second is not sent.
    if (stateSerial_ != serial || playbackStopped_) return;
  }
}

}  // namespace m3
