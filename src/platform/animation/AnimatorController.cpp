/*
 * Builds the tables that drive animators: parameters, states, and links whose names have been
 * turned into indices. The transition builders only fill in fields; names and modes are checked
 * when AddTransition looks them up, so parameters and states have to be declared first. Entries
 * are appended and never removed or reordered, which keeps stored indices valid. linksFrom_ and
 * summaryFrom_ grow together, with slot 0 for links from any state and slot s + 1 for state s.
 */
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"

namespace m3 {

namespace {

// Only integers accept the comparing modes, and a trigger cannot be tested for being unset. The
// final return is reached only by a value outside the enum.
bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If;
    case AnimatorParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Integer:
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
  }
  return false;
}

// A linear search that gives the first match's position. As duplicate names are turned away when
// added, the first match is the only one.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  const auto found =
      std::find_if(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

AnimatorTransition AnimatorTransition::From(std::string from, std::string to) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  return transition;
}

AnimatorTransition AnimatorTransition::FromAnyState(std::string to) {
  AnimatorTransition transition;
  transition.to = std::move(to);
  return transition;
}

AnimatorTransition& AnimatorTransition::OnTrigger(std::string trigger) {
  conditions.push_back({std::move(trigger), ConditionMode::If, 0});
  return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string name, bool value) {
  conditions.push_back({std::move(name), value ? ConditionMode::If : ConditionMode::IfNot, 0});
  return *this;
}

// The mode is not checked here: an If or IfNot on an integer is turned away by Resolve, and the
// whole transition with it.
AnimatorTransition& AnimatorTransition::WhenInteger(std::string name, ConditionMode mode,
                                                    int value) {
  conditions.push_back({std::move(name), mode, value});
  return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::NotToSelf() {
  canTransitionToSelf = false;
  return *this;
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

void AnimatorController::AddBool(std::string name, bool initial) {
  AddParameter(std::move(name), AnimatorParameterType::Bool, initial ? 1 : 0);
}

void AnimatorController::AddInteger(std::string name, int initial) {
  AddParameter(std::move(name), AnimatorParameterType::Integer, initial);
}

// A repeated name keeps the first declaration, with its kind and initial value. The position in
// parameters_ is the index that links store.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, int initial) {
  if (FindParameter(name) >= 0) {
    Log::Write(fmt::format("Animator controller: parameter '{}' is already declared", name));
    return;
  }
  parameters_.push_back({std::move(name), type, initial});
}

void AnimatorController::AddState(AnimatorState state) {
  if (FindState(state.name) >= 0) {
    Log::Write(fmt::format("Animator controller: state '{}' is already declared", state.name));
    return;
  }
  // With a motion of 1.5 seconds, a length of 0 becomes 1.5 while a length of 2 stays 2; without a
  // motion a negative length becomes 0.
  if (state.length <= 0) state.length = state.motion ? state.motion->length() : 0;
  states_.push_back(std::move(state));
  if (defaultState_ < 0) defaultState_ = 0;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  const int state = FindState(name);
  if (state < 0) {
    Log::Write(fmt::format("Animator controller: no state '{}' to start in", name));
    return;
  }
  defaultState_ = state;
}

bool AnimatorController::Resolve(const AnimatorCondition& condition,
                                 AnimatorLink::Condition& out) const {
  const int parameter = FindParameter(condition.parameter);
  if (parameter < 0) {
    Log::Write(fmt::format("Animator controller: a transition names unknown parameter '{}'",
                           condition.parameter));
    return false;
  }
  if (!ModeFits(parameters_[static_cast<size_t>(parameter)].type, condition.mode)) {
    Log::Write(fmt::format(
        "Animator controller: a transition tests parameter '{}' in a way its kind does not allow",
        condition.parameter));
    return false;
  }
  out = {parameter, condition.mode, condition.threshold};
  return true;
}

void AnimatorController::AddTransition(const AnimatorTransition& transition) {
  const std::string origin = transition.from.value_or("any state");
  AnimatorLink link;
  link.to = FindState(transition.to);
  if (link.to < 0) {
    Log::Write(fmt::format("Animator controller: a transition from {} leads to unknown state '{}'",
                           origin, transition.to));
    return;
  }
  if (transition.from) {
    link.from = FindState(*transition.from);
    if (link.from < 0) {
      Log::Write(
          fmt::format("Animator controller: a transition leaves unknown state '{}'", origin));
      return;
    }
  }
  if (transition.conditions.empty() && !transition.exitTime) {
    Log::Write(fmt::format(
        "Animator controller: the transition from {} to '{}' has neither a condition nor an exit "
        "time",
        origin, transition.to));
    return;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    AnimatorLink::Condition& resolved = link.conditions.emplace_back();
    // One bad condition drops the whole transition; nothing has been stored in the controller yet,
    // so returning here leaves no trace.
    if (!Resolve(condition, resolved)) return;
    // If conditions on parameters 1 and 3 give the mask 10 (binary 1010). From index 64 on a
    // parameter gets no bit, as a shift that wide is undefined.
    if (resolved.mode == ConditionMode::If && resolved.parameter < 64)
      link.ifMask |= uint64_t{1} << resolved.parameter;
  }
  link.exitTime = transition.exitTime;
  link.canTransitionToSelf = transition.canTransitionToSelf;
  const auto source = static_cast<size_t>(link.from + 1);
  if (linksFrom_.size() <= source) {
    linksFrom_.resize(source + 1);
    summaryFrom_.resize(source + 1);
  }
  linksFrom_[source].push_back(static_cast<int>(links_.size()));
  summaryFrom_[source].ifBits |= link.ifMask;
  // Without this flag, a link that has only an exit time, or tests only parameters without a bit,
  // would be missed by a caller that looks at ifBits alone.
  if (link.ifMask == 0) summaryFrom_[source].unmasked = true;
  links_.push_back(std::move(link));
}

// The shared empty list answers for states past the end of linksFrom_. A later AddTransition can
// move the lists, so the reference should not be kept across one.
const std::vector<int>& AnimatorController::LinksFrom(int state) const {
  static const std::vector<int> kNone;
  const auto source = static_cast<size_t>(state + 1);
  return source < linksFrom_.size() ? linksFrom_[source] : kNone;
}

AnimatorController::LinkSummary AnimatorController::SummaryFrom(int state) const {
  const auto source = static_cast<size_t>(state + 1);
  return source < summaryFrom_.size() ? summaryFrom_[source] : LinkSummary{};
}

int AnimatorController::FindParameter(std::string_view name) const {
  return IndexByName(parameters_, name);
}

int AnimatorController::FindState(std::string_view name) const {
  return IndexByName(states_, name);
}

}  // namespace m3
