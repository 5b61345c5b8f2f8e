/*
 * Builds the animator state graph that pieces share: each state is a short curve on alpha or
 * rotation, and triggers plus one bool move a piece between them. Small helpers assemble clips and
 * states, Build wires them into a controller, and the public function hands out that single
 * instance. The graph has a living half, whose states lead back to idle, and two fade-outs that no
 * transition leaves for a living state.
 */
#include "match/PieceAnimator.h"

#include <string>
#include <utility>

namespace m3 {

namespace {

constexpr float kAppearSeconds = 0.25f;
constexpr float kDestroySeconds = 0.3f;
constexpr float kTipSeconds = 0.4f;
constexpr float kPulseSeconds = 1.2f;

AnimationClip Curve(AnimatedProperty property, AnimationCurve curve) {
  AnimationClip clip;
  clip.SetCurve(property, std::move(curve));
  return clip;
}

AnimatorState State(std::string name, float length, AnimationClip motion, std::string endEvent) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.motion = std::move(motion);
  state.endEvent = std::move(endEvent);
  return state;
}

std::shared_ptr<const AnimatorController> Build() {
  auto controller = std::make_shared<AnimatorController>();
  for (const char* trigger : {"appear", "destroy", "disAppear", "stop", "tip"})
    controller->AddTrigger(trigger);
  controller->AddBool("package_idle");

  controller->AddState(State("appear", kAppearSeconds,
                             Curve(AnimatedProperty::ColorAlpha, {{0, 0}, {kAppearSeconds, 1}}),
                             "SetAppeared"));
  // The resting state has no curve, length or end event, so a piece stays here until a trigger or
  // the package bool moves it on.
  AnimatorState idle;
  idle.name = "idle";
  controller->AddState(idle);
  controller->AddState(State("destroy", kDestroySeconds,
                             Curve(AnimatedProperty::ColorAlpha, {{0, 1}, {kDestroySeconds, 0}}),
                             "SetAnimationDestroyingFinished"));
  controller->AddState(State("disAppear", kDestroySeconds,
                             Curve(AnimatedProperty::ColorAlpha, {{0, 1}, {kDestroySeconds, 0}}),
                             ""));
  // A wobble that ends where it began: 12 degrees at 0.1 s, -12 at 0.3 s and back to 0 at 0.4 s,
  // so returning to idle leaves no tilt.
  controller->AddState(
      State("tip", kTipSeconds,
            Curve(AnimatedProperty::LocalRotation,
                  {{0, 0}, {kTipSeconds / 4, 12}, {kTipSeconds * 3 / 4, -12}, {kTipSeconds, 0}}),
            ""));
  AnimatorState pulse = State(
      "package_idle", kPulseSeconds,
      Curve(AnimatedProperty::ColorAlpha, {{0, 1}, {kPulseSeconds / 2, 0.8f}, {kPulseSeconds, 1}}),
      "");
  // The pulse dips to 0.8 alpha at 0.6 s and is back at 1 at 1.2 s; equal first and last keys let
  // it loop without a jump.
  pulse.loop = true;
  controller->AddState(std::move(pulse));

  // Leaving the board is final: a landing or a new kind must not cut the destroy or fade-out
  // short, or its end never comes.
  for (const char* living : {"appear", "idle", "tip", "package_idle"}) {
    controller->AddTransition(AnimatorTransition::From(living, "appear").OnTrigger("appear"));
    controller->AddTransition(AnimatorTransition::From(living, "idle").OnTrigger("stop"));
  }
  // NotToSelf keeps a repeated trigger from restarting the 0.3 s fade and so putting off its end
  // event.
  controller->AddTransition(
      AnimatorTransition::FromAnyState("destroy").OnTrigger("destroy").NotToSelf());
  controller->AddTransition(
      AnimatorTransition::FromAnyState("disAppear").OnTrigger("disAppear").NotToSelf());
  controller->AddTransition(AnimatorTransition::From("appear", "idle").AtExitTime());
  controller->AddTransition(AnimatorTransition::From("tip", "idle").AtExitTime());
  controller->AddTransition(AnimatorTransition::From("idle", "tip").OnTrigger("tip"));
  // The bool is read from idle alone, so a package still appearing or wobbling passes through idle
  // before it pulses.
  controller->AddTransition(
      AnimatorTransition::From("idle", "package_idle").WhenBool("package_idle", true));
  controller->AddTransition(
      AnimatorTransition::From("package_idle", "idle").WhenBool("package_idle", false));
  controller->AddTransition(AnimatorTransition::From("package_idle", "tip").OnTrigger("tip"));
  return controller;
}

}  // namespace

// Built on the first call and kept for the life of the program; it is const because a change would
// reach every piece using it.
std::shared_ptr<const AnimatorController> PieceAnimatorController() {
  static const std::shared_ptr<const AnimatorController> controller = Build();
  return controller;
}

}  // namespace m3
