/*
 * Drives animators through small controllers frame by frame and checks which state they are in,
 * how far it has run and which named operations it called. A controller holds the shared states,
 * transitions and parameter declarations, while an Animator keeps its own parameter values and
 * playback position. Tests set parameters, advance the world by a known number of frames, then
 * read the state or the calls kept by an EventRecorder on the same object. A transition is taken
 * during a frame, so a parameter change shows only after the next one has run.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/EventRecorder.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;
using Call = test::EventRecorder::Call;

// A power of two is exact in binary, so sums of frames hit state ends without rounding: 0.25 s is
// exactly 16 frames and 0.5 s is 32. With a step such as 1/60 the frame counts and exact time
// comparisons below could be off by one step.
constexpr double kFrame = 1.0 / 64;

AnimatorState State(std::string name, float length, bool loop = false, std::string endEvent = {}) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.loop = loop;
  state.endEvent = std::move(endEvent);
  return state;
}

// The shape of a board piece's controller: an idle loop, an appear that grows the piece and ends
// in SetAppeared, a destroy that ends in SetAnimationDestroyingFinished, a hint and a package idle.
std::shared_ptr<AnimatorController> PieceController() {
  auto controller = std::make_shared<AnimatorController>();
  for (const char* trigger : {"appear", "destroy", "disAppear", "stop", "tip"})
    controller->AddTrigger(trigger);
  controller->AddBool("package_idle");
  controller->AddInteger("color", 3);
  // The first state added is the default one, so idle has to come first for new animators to start
  // in it.
  controller->AddState(State("idle", 1, true, "IdleLoop"));
  // A length of 0 leaves the duration to the motion: the scale curve's last key is at 0.25 s, so
  // the state lasts 16 frames.
  AnimatorState appear = State("appear", 0, false, "SetAppeared");
  appear.motion.emplace();
  appear.motion->SetCurve(AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 0, 0.25f, 1));
  controller->AddState(std::move(appear));
  controller->AddState(State("destroy", 0.5f, false, "SetAnimationDestroyingFinished"));
  controller->AddState(State("tip", 0.25f));
  controller->AddState(State("packageIdle", 1, true));
  controller->AddState(State("dark", 1, true));
  // Without NotToSelf an any-state transition may also restart the state it leads to. The destroy
  // transition below forbids that, so a second trigger cannot begin the destruction again.
  controller->AddTransition(AnimatorTransition::FromAnyState("appear").OnTrigger("appear"));
  controller->AddTransition(AnimatorTransition::From("appear", "idle").AtExitTime());
  controller->AddTransition(
      AnimatorTransition::FromAnyState("destroy").OnTrigger("destroy").NotToSelf());
  controller->AddTransition(AnimatorTransition::From("idle", "tip").OnTrigger("tip"));
  controller->AddTransition(AnimatorTransition::From("tip", "idle").AtExitTime());
  controller->AddTransition(
      AnimatorTransition::From("idle", "packageIdle").WhenBool("package_idle", true));
  controller->AddTransition(
      AnimatorTransition::From("packageIdle", "idle").WhenBool("package_idle", false));
  controller->AddTransition(
      AnimatorTransition::From("idle", "dark").WhenInteger("color", ConditionMode::Equals, 10));
  return controller;
}

// The members build on one another in declaration order: the world first, then the piece in it,
// then the components on the piece. The constructor body runs after them, so the frame delta is
// set once the animator exists but before any frame has run.
struct AnimatorTest : ::testing::Test {
  AnimatorTest() { t.runtime().SetFrameDelta(kFrame); }

  test::TestWorld t;
  std::shared_ptr<const AnimatorController> controller = PieceController();
  GameObject& piece = t.Create("Piece");
  // IdleLoop is left out of the list, so the idle state's loops add nothing to the recorded calls
  // and tests can compare the whole list.
  test::EventRecorder& recorder = piece.AddComponent<test::EventRecorder>(
      std::initializer_list<const char*>{"SetAppeared", "SetAnimationDestroyingFinished"});
  Animator& animator = piece.AddComponent<Animator>(controller);
};

TEST_F(AnimatorTest, ATriggerLeadsIntoAStateWhoseEndCallsItsOperationOnce) {
  EXPECT_EQ(animator.currentStateName(), "idle");
  animator.SetTrigger("appear");
  // The frame that takes the transition enters the state at time 0 and does not advance it, which
  // is why the scale is still the curve's first value, 0.
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "appear");
  EXPECT_FALSE(animator.IsTriggerSet("appear")) << "the transition uses the trigger up";
  EXPECT_FLOAT_EQ(piece.transform().localScale().x, 0) << "the first pose at once";
  // Eight frames are 0.125 s, half of the 0.25 s state, so both the scale and the normalized time
  // read 0.5.
  t.RunFrames(8);
  EXPECT_FLOAT_EQ(piece.transform().localScale().x, 0.5f);
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);
  t.RunFrames(7);
  EXPECT_TRUE(recorder.calls.empty());
  t.RunFrames(1);  // the state's 0.25 s have passed
  // One frame to enter and 16 to play make 17. The end operation comes in the frame that reaches
  // the end, while the exit-time transition waits for the frame after it, so the state is still
  // appear here.
  EXPECT_THAT(recorder.calls, ElementsAre(Call{"SetAppeared", 17 * kFrame}));
  EXPECT_EQ(animator.currentStateName(), "appear");
  t.RunFrames(1);  // the exit-time transition
  EXPECT_EQ(animator.currentStateName(), "idle");
  t.RunFrames(200);
  EXPECT_EQ(recorder.Count("SetAppeared"), 1);
  // Idle has no scale curve, so the last value appear wrote stays on the transform.
  EXPECT_FLOAT_EQ(piece.transform().localScale().x, 1);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
  animator.SetTrigger("appear");
  t.RunFrames(1);
  animator.SetTrigger("tip");  // no way from "appear" to "tip"
  // Ten of appear's 16 frames have now passed, and the unused tip trigger has to outlive the rest
  // of them.
  t.RunFrames(10);
  EXPECT_EQ(animator.currentStateName(), "appear");
  EXPECT_TRUE(animator.IsTriggerSet("tip"));
  // Frame 17 reaches the end of appear and frame 18 takes the exit. The waiting trigger is used
  // one frame later, since a frame takes no more than one of these two transitions.
  t.RunFrames(7);  // back in idle
  EXPECT_EQ(animator.currentStateName(), "idle");
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "tip");
  EXPECT_FALSE(animator.IsTriggerSet("tip"));
  animator.SetTrigger("disAppear");  // no transition names it
  animator.SetTrigger("tip");
  // Resetting takes back a trigger that no transition has used yet, so this second tip request is
  // withdrawn before a frame can see it.
  animator.ResetTrigger("tip");
  t.RunFrames(40);
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_TRUE(animator.IsTriggerSet("disAppear"));
}

TEST_F(AnimatorTest, BoolsAndIntegersLeadWhileTheirConditionsHold) {
  EXPECT_FALSE(animator.GetBool("package_idle"));
  EXPECT_EQ(animator.GetInteger("color"), 3);
  animator.SetBool("package_idle", true);
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "packageIdle");
  EXPECT_TRUE(animator.GetBool("package_idle"));
  animator.SetBool("package_idle", false);
  // The condition asks for exactly 10, so 9 lets the animator return to idle and stay there.
  animator.SetInteger("color", 9);
  t.RunFrames(5);
  EXPECT_EQ(animator.currentStateName(), "idle");
  animator.SetInteger("color", 10);
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "dark");
  EXPECT_EQ(animator.GetInteger("color"), 10);
}

TEST(AnimatorConditionTest, IntegerComparisons) {
  struct Case {
    ConditionMode mode;
    int threshold;
    int value;
    bool leads;
  };
  // Each mode gets one value that leads and one that does not. Greater and Less are tried with the
  // threshold itself, which must not lead: 4 is neither above nor below 4.
  const Case cases[] = {
      {ConditionMode::Equals, 4, 4, true},   {ConditionMode::Equals, 4, 5, false},
      {ConditionMode::NotEqual, 4, 5, true}, {ConditionMode::NotEqual, 4, 4, false},
      {ConditionMode::Greater, 4, 5, true},  {ConditionMode::Greater, 4, 4, false},
      {ConditionMode::Less, 4, 3, true},     {ConditionMode::Less, 4, 4, false},
  };
  // A fresh world and controller for each case keep the state reached in one from affecting the
  // next. Both states loop and neither has an exit time, so only the condition can move the
  // animator.
  for (const Case& c : cases) {
    test::TestWorld t;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddInteger("n");
    controller->AddState(State("a", 1, true));
    controller->AddState(State("b", 1, true));
    controller->AddTransition(
        AnimatorTransition::From("a", "b").WhenInteger("n", c.mode, c.threshold));
    auto& animator = t.Create("Counter").AddComponent<Animator>(controller);
    animator.SetInteger("n", c.value);
    t.RunFrames(1);
    EXPECT_EQ(animator.currentStateName(), c.leads ? "b" : "a")
        << static_cast<int>(c.mode) << " " << c.threshold << " against " << c.value;
  }
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreLoggedAndChangeNothing) {
  animator.SetTrigger("explode");
  EXPECT_TRUE(t.log().Contains("Animator on 'Piece' has no parameter 'explode'"));
  // Reading an undeclared parameter logs too and falls back to false or 0.
  EXPECT_FALSE(animator.GetBool("shiny"));
  EXPECT_EQ(animator.GetInteger("lives"), 0);
  EXPECT_TRUE(t.log().Contains("Animator on 'Piece' has no parameter 'shiny'"));
  // A setter of the wrong kind is refused rather than converted. The checks at the end show that
  // neither the trigger appear nor the bool package_idle took a value from these calls.
  animator.SetBool("appear", true);
  EXPECT_TRUE(t.log().Contains("Animator on 'Piece': parameter 'appear' is a trigger, not a bool"));
  animator.SetInteger("package_idle", 1);
  EXPECT_TRUE(
      t.log().Contains("Animator on 'Piece': parameter 'package_idle' is a bool, not an integer"));
  EXPECT_FALSE(animator.Play("nowhere"));
  EXPECT_TRUE(t.log().Contains("Animator on 'Piece' has no state 'nowhere'"));
  t.RunFrames(5);
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_FALSE(animator.GetBool("package_idle"));
  EXPECT_FALSE(animator.IsTriggerSet("appear"));
}

TEST_F(AnimatorTest, StoppedPlaybackLeavesTheObjectAloneUntilStartedAgain) {
  animator.SetTrigger("destroy");
  t.RunFrames(9);  // 8 frames into the half-second state
  animator.StopPlayback();
  EXPECT_TRUE(animator.playbackStopped());
  // Parameters can still be set while playback is stopped. The trigger is kept but not acted on,
  // so the animator stays in destroy at 0.125 / 0.5 = 0.25 for the whole pause.
  animator.SetTrigger("appear");
  t.RunFrames(100);
  EXPECT_EQ(animator.currentStateName(), "destroy");
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(animator.IsTriggerSet("appear"));
  animator.StartPlayback();
  t.RunFrames(1);  // the trigger set meanwhile now fires
  EXPECT_EQ(animator.currentStateName(), "appear");
  animator.StopPlayback();
  ASSERT_TRUE(animator.Play("destroy"));  // a new play resumes playback
  // Play enters the state at once instead of during the next frame, so 32 frames reach the end of
  // the 0.5 s state, with no extra frame for entering as a trigger needs.
  t.RunFrames(32);
  EXPECT_EQ(recorder.Count("SetAnimationDestroyingFinished"), 1);
}

TEST_F(AnimatorTest, AnEventHandlerThatStopsOrReplacesTheStateCutsOffTheRestOfTheFrame) {
  // The event at 0.125 s and the end at 0.25 s both lie inside the first frame of 1/3 s. The
  // handler for Hit therefore runs while Done is still due in the same update, and its stop or
  // replacement has to keep Done from being called.
  auto controller = std::make_shared<AnimatorController>();
  AnimatorState burst = State("burst", 0.25f, false, "Done");
  burst.motion.emplace();
  burst.motion->AddEvent(0.125f, "Hit");
  controller->AddState(std::move(burst));
  controller->AddState(State("rest", 1));
  for (const char* reaction : {"stop", "replace"}) {
    test::TestWorld world;
    world.runtime().SetFrameDelta(1.0 / 3);
    GameObject& actor = world.Create("Actor");
    auto& calls =
        actor.AddComponent<test::EventRecorder>(std::initializer_list<const char*>{"Hit", "Done"});
    auto& animator = actor.AddComponent<Animator>(controller);
    // This handler takes the place of the recorder's own for Hit, so the recorded list stays empty
    // unless Done gets through.
    calls.RegisterOperation("Hit", [&animator, reaction] {
      // Comparing through string_view compares the characters; two plain const char pointers would
      // be compared by address.
      if (reaction == std::string_view("stop")) {
        animator.StopPlayback();
      } else {
        animator.Play("rest");
      }
    });
    world.RunFrames(3);
    EXPECT_TRUE(calls.calls.empty() && world.log().lines().empty()) << reaction;
    EXPECT_EQ(animator.currentStateName(), reaction == std::string_view("stop") ? "burst" : "rest");
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsRestartTheCurrentStateOnlyWhenAllowed) {
  // Copying the controller lets the extra transition be added for one animator without changing
  // the fixture's controller, which is shared as const.
  auto restartable = std::make_shared<AnimatorController>(*controller);
  restartable->AddTransition(AnimatorTransition::FromAnyState("tip").OnTrigger("tip"));
  Animator& other = t.Create("Other").AddComponent<Animator>(restartable);
  animator.SetTrigger("destroy");
  other.Play("tip");
  // The animators are one frame apart: destroy was entered by a trigger during the first frame and
  // has run 15 frames, while Play started tip at once and it has run all 16.
  t.RunFrames(16);
  animator.SetTrigger("destroy");
  // On the next frame tip's exit to idle is due as well. The any-state transition is the one
  // taken, although it was added last, so tip starts again at time 0.
  other.SetTrigger("tip");
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "destroy");
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 16 * kFrame / 0.5) << "not restarted";
  // A transition barred by NotToSelf does not use its trigger up, so it stays set while destroy
  // plays on.
  EXPECT_TRUE(animator.IsTriggerSet("destroy"));
  EXPECT_EQ(other.currentStateName(), "tip");
  EXPECT_DOUBLE_EQ(other.normalizedTime(), 0) << "restarted";
  t.RunFrames(16);
  EXPECT_EQ(recorder.Count("SetAnimationDestroyingFinished"), 1);
}

TEST_F(AnimatorTest, ALoopingStateCallsItsEndOperationEveryLoop) {
  // A second recorder on the same object answers to IdleLoop, which the fixture's recorder does
  // not register.
  auto& looper =
      piece.AddComponent<test::EventRecorder>(std::initializer_list<const char*>{"IdleLoop"});
  t.runtime().SetFrameDelta(0.25);
  t.RunFor(3);
  EXPECT_EQ(looper.Count("IdleLoop"), 3);
  // Normalized time keeps counting across loops instead of wrapping to 0..1: 3 s of a 1 s loop
  // reads 3.
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 3);
}

TEST_F(AnimatorTest, AnimatorsSharingAControllerKeepTheirOwnParameters) {
  Animator& second = t.Create("Second").AddComponent<Animator>(controller);
  // The value goes into this animator's own set, so the second one still reads the controller's
  // initial 3.
  animator.SetInteger("color", 10);
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "dark");
  EXPECT_EQ(second.currentStateName(), "idle");
  EXPECT_EQ(second.GetInteger("color"), 3);
}

TEST_F(AnimatorTest, ATemplateCanSetParametersAndAStateBeforeItsCopyIsCreated) {
  t.world().templates().Register("Prefabs/Item", [this](GameObject& root) {
    auto& built = root.AddComponent<Animator>(controller);
    // These calls reach the animator on the template, before the copy exists. Both the integer and
    // the chosen state must carry over to the copy in place of the controller's defaults, 3 and
    // idle.
    built.SetInteger("color", 7);
    built.Play("tip");
  });
  GameObject* copy = t.world().Instantiate("Prefabs/Item");
  ASSERT_NE(copy, nullptr);
  auto* built = copy->GetComponent<Animator>();
  EXPECT_EQ(built->GetInteger("color"), 7);
  EXPECT_EQ(built->currentStateName(), "tip");
  // Sixteen frames play the 0.25 s tip and the 17th takes its exit to idle.
  t.RunFrames(17);
  EXPECT_EQ(built->currentStateName(), "idle");
}

TEST(AnimatorControllerTest, TransitionsThatDoNotFitAreLoggedAndLeftOut) {
  // The capture exists before the controller is touched, so it collects the messages in the order
  // of the calls below.
  LogCapture log;
  AnimatorController controller;
  controller.AddTrigger("go");
  controller.AddTrigger("go");
  controller.AddInteger("n");
  controller.AddState(State("a", 1));
  controller.AddState(State("a", 2));
  controller.AddTransition(AnimatorTransition::From("a", "b").OnTrigger("go"));
  controller.AddTransition(AnimatorTransition::From("c", "a").OnTrigger("go"));
  controller.AddTransition(AnimatorTransition::From("a", "a").OnTrigger("jump"));
  controller.AddTransition(AnimatorTransition::From("a", "a").WhenBool("n", true));
  controller.AddTransition(AnimatorTransition::From("a", "a"));
  controller.AddTransition(AnimatorTransition::From("a", "a").AtExitTime());
  controller.SetDefaultState("z");
  EXPECT_THAT(
      log.lines(),
      ElementsAre(
          "Animator controller: parameter 'go' is already declared",
          "Animator controller: state 'a' is already declared",
          "Animator controller: a transition from a leads to unknown state 'b'",
          "Animator controller: a transition leaves unknown state 'c'",
          "Animator controller: a transition names unknown parameter 'jump'",
          "Animator controller: a transition tests parameter 'n' in a way its kind does not allow",
          "Animator controller: the transition from a to 'a' has neither a condition nor an exit "
          "time",
          "Animator controller: no state 'z' to start in"));
  // Only the exit-time transition was accepted; the five before it were logged and dropped.
  EXPECT_EQ(controller.links().size(), 1u);
  // The second declaration of state a, with length 2, did not overwrite the first.
  EXPECT_FLOAT_EQ(controller.states().front().length, 1);
  // An unknown name leaves the default at the first state. The value is an index into the states,
  // so choosing b below gives 1.
  EXPECT_EQ(controller.defaultState(), 0);
  controller.AddState(State("b", 1));
  controller.SetDefaultState("b");
  EXPECT_EQ(controller.defaultState(), 1);
}

TEST(AnimatorParametersTest, ManyParametersAndSetInitialBoolsLeadLikeAnyOther) {
  test::TestWorld t;
  t.runtime().SetFrameDelta(kFrame);
  auto controller = std::make_shared<AnimatorController>();
  // Seventy triggers put t69 and the bool after them beyond the first 64 parameters, so their
  // values would not fit in a single 64-bit word of flags.
  for (int i = 0; i < 70; ++i)
    controller->AddTrigger(fmt::format("t{}", i));
  controller->AddBool("on", true);
  controller->AddState(State("idle", 1, true));
  controller->AddState(State("lit", 1, true));
  controller->AddState(State("far", 1, true));
  controller->AddTransition(AnimatorTransition::From("idle", "lit").WhenBool("on", true));
  controller->AddTransition(AnimatorTransition::From("lit", "far").OnTrigger("t69"));
  controller->AddTransition(AnimatorTransition::From("far", "idle").OnTrigger("t3"));
  auto& animator = t.Create("Lamp").AddComponent<Animator>(controller);
  // The bool is declared true, so it leads to lit in the first frame without any call to SetBool.
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "lit");
  animator.SetTrigger("t69");
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "far");
  EXPECT_FALSE(animator.IsTriggerSet("t69"));
  animator.SetTrigger("t3");
  animator.ResetTrigger("t3");
  t.RunFrames(1);
  EXPECT_EQ(animator.currentStateName(), "far");
  // Without this the second frame below would move on from idle to lit, because the bool still
  // holds.
  animator.SetBool("on", false);
  animator.SetTrigger("t3");
  t.RunFrames(2);
  EXPECT_EQ(animator.currentStateName(), "idle");
}

}  // namespace
}  // namespace m3
