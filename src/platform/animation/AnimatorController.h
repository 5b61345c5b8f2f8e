#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace m3 {

enum class AnimatorParameterType { Trigger, Bool, Integer };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  int initialValue = 0;  // bools: 0 or 1
};

// If: a trigger is set or a bool is true; IfNot: a bool is false; the rest compare an integer.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  int threshold = 0;
};

// One state of an animator: a length in seconds (with a motion and no length, the motion's), a
// motion sampled at the state's time, and an operation sent each time the length has elapsed
// (once per loop when the state loops). A state that does not loop holds its end.
struct AnimatorState {
  std::string name;
  float length = 0;
  std::optional<AnimationClip> motion;
  bool loop = false;
  std::string endEvent;
};

// Leads from a state, or from any state, to another when all its conditions hold and, with an
// exit time, once the state's normalized time has reached it. Triggers it names are used up when
// it fires. A transition from any state into the state playing now restarts that state unless
// told not to.
struct AnimatorTransition {
  std::optional<std::string> from;  // none: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  bool canTransitionToSelf = true;

  static AnimatorTransition From(std::string from, std::string to);
  static AnimatorTransition FromAnyState(std::string to);
  AnimatorTransition& OnTrigger(std::string trigger);
  AnimatorTransition& WhenBool(std::string name, bool value);
  AnimatorTransition& WhenInteger(std::string name, ConditionMode mode, int value);
  AnimatorTransition& AtExitTime(float normalizedTime = 1);
  AnimatorTransition& NotToSelf();
};

// A transition with its states and parameters looked up.
struct AnimatorLink {
  struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
  };
  static constexpr int kAnyState = -1;

  int from = kAnyState;
  int to = 0;
  std::vector<Condition> conditions;
  // The parameters (of the first 64) that an If condition needs set: a link whose bits are not
  // all set in an animator's summary cannot fire, with no look at the values.
  uint64_t ifMask = 0;
  std::optional<float> exitTime;
  bool canTransitionToSelf = true;
};

// The states, parameters and transitions that drive animators: plain data, shared by every
// animator that uses it. Parameters and states come before the transitions that name them;
// anything that does not fit is logged and left out.
class AnimatorController {
 public:
  void AddTrigger(std::string name);
  void AddBool(std::string name, bool initial = false);
  void AddInteger(std::string name, int initial = 0);
  // The first state added is the default state.
  void AddState(AnimatorState state);
  // Transitions are tried in the order added, those from any state first.
  void AddTransition(const AnimatorTransition& transition);
  void SetDefaultState(std::string_view name);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorLink>& links() const { return links_; }
  // The links leaving a state (or kAnyState), as indices into links() in the order added.
  const std::vector<int>& LinksFrom(int state) const;
  // What the links leaving a state (or kAnyState) need: the OR of their ifMasks, and whether any
  // link has no ifMask (exit times, other conditions) and must be looked at anyway. An animator
  // with none of those bits set and no such link cannot leave the state this frame.
  struct LinkSummary {
    uint64_t ifBits = 0;
    bool unmasked = false;
  };
  LinkSummary SummaryFrom(int state) const;
  // -1 when there is none by that name.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int defaultState() const { return defaultState_; }

 private:
  void AddParameter(std::string name, AnimatorParameterType type, int initial);
  bool Resolve(const AnimatorCondition& condition, AnimatorLink::Condition& out) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorLink> links_;
  std::vector<std::vector<int>> linksFrom_;  // by state + 1: every animator asks every frame
  std::vector<LinkSummary> summaryFrom_;     // by state + 1
  int defaultState_ = -1;
};

}  // namespace m3
