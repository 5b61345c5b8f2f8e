/*
 * Drives coroutine routines owned by components through a TestWorld and checks when they start,
 * wait, resume and end. Steps holds small routines that record their progress in a list, so a test
 * starts one, advances frames or game time, and compares the list with the expected order. The
 * later tests use components of their own to pin down ordering when several routines wait in the
 * same frame. Routines keep pointers to flags and lists that belong to a test or component, and
 * those must outlive the waits that use them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

// Sets a flag when its coroutine frame is destroyed, so a test sees that an ended routine was
// cleaned up rather than left suspended.
struct FrameGuard {
  // Points outside the coroutine frame, since the flag has to be readable after the frame is gone.
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

class Steps : public Component {
 public:
  std::vector<std::string> steps;
  bool frameDestroyed = false;
  RoutineHandle handle;

  Routine WaitThenStep(double seconds) {
    // Lives in the coroutine frame, so it fires on a normal finish as well as on an early end. A
    // set flag without an "after" step means the routine was cut short.
    FrameGuard guard{&frameDestroyed};
    steps.push_back("before");
    co_await WaitForSeconds(seconds);
    steps.push_back("after");
  }

  Routine Throws() {
    steps.push_back("throwing soon");
    // Waiting first makes the exception come out of a later resume, not out of StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("broken piece");
  }

  Routine Immediate() {
    steps.push_back("immediate");
    co_return;
  }

  Routine Inner() {
    co_await WaitForSeconds(0.5);
    steps.push_back("inner done");
  }

  Routine Outer() {
    steps.push_back("outer start");
    // Inner runs as a routine of its own with its own handle; Outer only waits for that handle to
    // end.
    co_await Finished(StartRoutine(Inner()));
    steps.push_back("outer resumed");
  }

  Routine WaitFor(bool* flag) {
    // The condition is tested again on later frames, so it reads the flag through the pointer and
    // sees changes the test makes after the start.
    co_await WaitUntil([flag] { return *flag; });
    steps.push_back("condition held");
  }

  Routine StopsItself() {
    // StartRoutine runs the body up to its first wait before it returns, so handle is not yet set
    // on the way here. This wait gives the test time to store it; without it, the stop below would
    // use an empty handle.
    co_await NextFrame();
    steps.push_back("stopping");
    // The stop does not cut the running body short. It takes effect at the co_await that follows,
    // so the last step is not reached.
    StopRoutine(handle);
    co_await NextFrame();
    steps.push_back("resumed after stop");
  }
};

struct RoutineTest : ::testing::Test {
  test::TestWorld t;
  // Built from t, so it has to be declared after it.
  Steps& steps = t.Create("Owner").AddComponent<Steps>();
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
  steps.handle = steps.StartRoutine(steps.WaitThenStep(1));
  EXPECT_THAT(steps.steps, ElementsAre("before"));
  EXPECT_TRUE(steps.IsRunning(steps.handle));

  // Immediate has no wait, so it has already finished when its handle comes back.
  const RoutineHandle done = steps.StartRoutine(steps.Immediate());
  EXPECT_THAT(steps.steps, ElementsAre("before", "immediate"));
  EXPECT_FALSE(steps.IsRunning(done));
}

TEST_F(RoutineTest, TimedWaitUsesScaledTimeAndTimeScaleZeroFreezesIt) {
  // A power of two keeps the sums of frame times exact, so the frame that ends the wait can be
  // predicted.
  t.runtime().SetFrameDelta(1.0 / 64);
  steps.StartRoutine(steps.WaitThenStep(0.5));
  t.RunFor(0.25);
  t.world().SetTimeScale(0);
  t.RunFor(5);
  EXPECT_THAT(steps.steps, ElementsAre("before"));
  // 0.25 s of the wait is left. At scale 2 each frame adds 1/32 s, so it takes eight frames: the
  // seven run next are not enough, and the single one after them ends it.
  t.world().SetTimeScale(2);
  t.RunFor(0.125 - 1.0 / 64);  // 0.25 s of game time minus one frame
  EXPECT_THAT(steps.steps, ElementsAre("before"));
  t.RunFrames(1);
  EXPECT_THAT(steps.steps, ElementsAre("before", "after"));
}

TEST_F(RoutineTest, TimeScaleZeroStillRunsFrameWaits) {
  bool flag = false;
  t.world().SetTimeScale(0);
  steps.StartRoutine(steps.WaitFor(&flag));
  // Frames still pass at scale zero, so the condition is tested and found false, not merely left
  // untested.
  t.RunFrames(3);
  EXPECT_TRUE(steps.steps.empty());
  flag = true;
  t.RunFrames(1);
  EXPECT_THAT(steps.steps, ElementsAre("condition held"));
}

TEST_F(RoutineTest, EndsWithoutResumingWhenItsOwnerIsHiddenOrDestroyed) {
  for (const bool destroy : {false, true}) {
    test::TestWorld world;
    auto& owner = world.Create("Owner").AddComponent<Steps>();
    owner.handle = owner.StartRoutine(owner.WaitThenStep(0.1));
    if (destroy) {
      world.world().Destroy(&owner.gameObject());
      // Destruction needs a frame to take effect. After it the owner is not touched again; the
      // scheduler's count alone shows that the routine is gone.
      world.RunFrames(1);
    } else {
      owner.gameObject().SetActive(false);
      // Hiding ends the routine at once, with no frame run in between. Showing the object again
      // does not bring it back, even after its 0.1 s have passed.
      EXPECT_TRUE(owner.frameDestroyed);
      owner.gameObject().SetActive(true);
      world.RunFor(1);
      EXPECT_THAT(owner.steps, ElementsAre("before"));
      EXPECT_FALSE(owner.IsRunning(owner.handle));
    }
    EXPECT_EQ(world.world().scheduler().runningCount(), 0) << "destroy=" << destroy;
  }
}

TEST_F(RoutineTest, HidingAParentEndsTheRoutinesOfItsChildren) {
  GameObject& parent = t.Create("Parent");
  auto& child = t.Create("Child", &parent).AddComponent<Steps>();
  child.StartRoutine(child.WaitThenStep(0.1));
  // Only the parent's flag is changed; the child's routine ends because the child is hidden along
  // with it.
  parent.SetActive(false);
  EXPECT_TRUE(child.frameDestroyed);
}

TEST_F(RoutineTest, NothingStartsOnAHiddenObject) {
  steps.gameObject().SetActive(false);
  // Immediate would record its step as soon as its body ran, so an empty list proves that the body
  // was never entered.
  const RoutineHandle handle = steps.StartRoutine(steps.Immediate());
  EXPECT_FALSE(handle);
  EXPECT_TRUE(steps.steps.empty());
  EXPECT_TRUE(t.log().Contains("Routine not started: 'Owner' is hidden"));
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine) {
  const RoutineHandle first = steps.StartRoutine(steps.WaitThenStep(0.1));
  steps.StartRoutine(steps.Inner());
  steps.StopRoutine(first);
  // The frame is destroyed inside StopRoutine, before any further frame runs.
  EXPECT_TRUE(steps.frameDestroyed);
  t.RunFor(1);
  EXPECT_THAT(steps.steps, ElementsAre("before", "inner done"));
  // A stale handle is harmless.
  steps.StopRoutine(first);
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  steps.handle = steps.StartRoutine(steps.StopsItself());
  t.RunFrames(1);
  EXPECT_FALSE(steps.IsRunning(steps.handle));
  t.RunFrames(3);
  EXPECT_THAT(steps.steps, ElementsAre("stopping"));
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsThatRoutineOnly) {
  steps.StartRoutine(steps.Throws());
  steps.StartRoutine(steps.WaitThenStep(0.2));
  t.RunFor(1);
  EXPECT_THAT(steps.steps, ElementsAre("throwing soon", "before", "after"));
  EXPECT_TRUE(t.log().Contains("Routine on 'Owner' ended by an exception: broken piece"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItCompletes) {
  steps.StartRoutine(steps.Outer());
  // Inner needs 0.5 s, so at 0.4 s both routines are still waiting.
  t.RunFor(0.4);
  EXPECT_THAT(steps.steps, ElementsAre("outer start"));
  const int64_t frameBefore = t.world().time().frameCount;
  t.RunUntil([&] { return steps.steps.size() == 3; });
  // Both in the same frame: the waiter goes on as soon as the other ends.
  EXPECT_THAT(steps.steps, ElementsAre("outer start", "inner done", "outer resumed"));
  EXPECT_GT(t.world().time().frameCount, frameBefore);
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineGoesOnInTheNextFrame) {
  auto& other = t.Create("Other").AddComponent<Steps>();
  const RoutineHandle inner = other.StartRoutine(other.Inner());
  struct Waiter : Component {
    bool resumed = false;
    Routine Wait(RoutineHandle routine) {
      co_await Finished(routine);
      resumed = true;
    }
  };
  auto& waiter = t.Create("Waiter").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Wait(inner));
  // Ends Inner before its 0.5 s are up. A waiter must not hang on a routine that was stopped: it
  // is still waiting after the frame of the destruction and goes on in the one after.
  t.world().Destroy(&other.gameObject());
  t.RunFrames(1);
  EXPECT_FALSE(waiter.resumed);
  t.RunFrames(1);
  EXPECT_TRUE(waiter.resumed);
}

TEST_F(RoutineTest, RoutinesWaitingTogetherResumeInTheOrderTheyBeganWaiting) {
  struct Numbered : Component {
    std::vector<int>* order;
    Routine Wait(int number, double seconds) {
      co_await WaitForSeconds(seconds);
      order->push_back(number);
    }
  };
  std::vector<int> order;
  auto& numbered = t.Create("Numbered").AddComponent<Numbered>();
  numbered.order = &order;
  // Started first but due last, at 0.3 s. The other two are both due at 0.1 s, so the order in
  // which they began waiting decides between them.
  numbered.StartRoutine(numbered.Wait(1, 0.3));
  numbered.StartRoutine(numbered.Wait(2, 0.1));
  numbered.StartRoutine(numbered.Wait(3, 0.1));
  t.RunFor(1);  // all due in the same frame: earliest wake first, then first to wait
  EXPECT_THAT(order, ElementsAre(2, 3, 1));
}

// Two routines waiting for the next frame; the first, once resumed, stops the second and starts a
// third in the freed place.
struct Relay : Component {
  std::vector<std::string>* steps;
  RoutineHandle second;
  Routine First() {
    co_await NextFrame();
    steps->push_back("first");
    // The stop has to come before the start, so that Third can take the place Second leaves.
    StopRoutine(second);
    StartRoutine(Third());
  }
  Routine Second() {
    co_await NextFrame();
    steps->push_back("second");
  }
  Routine Third() {
    co_await NextFrame();
    steps->push_back("third");
  }
};

TEST_F(RoutineTest, AWaitBegunInAPassInAFreedPlaceWaitsForTheNextPass) {
  std::vector<std::string> order;
  auto& relay = t.Create("Relay").AddComponent<Relay>();
  relay.steps = &order;
  relay.StartRoutine(relay.First());
  relay.second = relay.StartRoutine(relay.Second());
  // Third began its wait during this very pass. If the pass resumed whatever sits in that place,
  // "third" would show up here one frame early.
  t.RunFrames(1);
  EXPECT_THAT(order, ElementsAre("first"));
  t.RunFrames(2);
  EXPECT_THAT(order, ElementsAre("first", "third"));
}

TEST_F(RoutineTest, EveryConditionIsTestedBeforeAnyWaiterGoesOn) {
  struct Gate : Component {
    std::vector<std::string>* steps;
    bool open = true;
    Routine Opener() {
      co_await WaitUntil([this] { return open; });
      steps->push_back("opener");
      open = false;
    }
    Routine Follower() {
      co_await WaitUntil([this] { return open; });
      steps->push_back("follower");
    }
  };
  std::vector<std::string> order;
  auto& gate = t.Create("Gate").AddComponent<Gate>();
  gate.steps = &order;
  // Closed while both routines start, so both are waiting when the frame tests their conditions.
  gate.open = false;
  gate.StartRoutine(gate.Opener());
  gate.StartRoutine(gate.Follower());
  gate.open = true;
  t.RunFrames(1);
  // The follower's condition held when the pass began, so closing it later does not hold it back.
  EXPECT_THAT(order, ElementsAre("opener", "follower"));
}

}  // namespace
}  // namespace m3
