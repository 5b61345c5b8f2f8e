/*
 * Checks calls scheduled by name on a component: a single delay, a repeat, cancelling, and direct
 * messages. Caller registers named operations in Awake, and each one writes its name into a list
 * the fixture owns, so the order of that list is the order in which calls ran. The tests schedule
 * through Caller, move time forward through TestWorld and then compare the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

class Caller : public Component {
 public:
  explicit Caller(std::vector<std::string>& record) : calls(record) {}
  std::vector<std::string>& calls;

 protected:
  void Awake() override {
    for (const char* name : {"Idle", "Blink", "Tick"}) {
      RegisterOperation(name, [this, name] { calls.emplace_back(name); });
    }
    // Cancels from inside a running call, so the scheduler has to cope with its list changing
    // while due calls are being worked through.
    RegisterOperation("CancelTick", [this] {
      calls.emplace_back("CancelTick");
      CancelInvoke("Tick");
    });
  }
};

struct DelayedCallTest : ::testing::Test {
  // 1/64 is exact in binary, so summed frame times land on 0.5 or 1.0 without rounding error.
  DelayedCallTest() { t.runtime().SetFrameDelta(1.0 / 64); }
  test::TestWorld t;
  std::vector<std::string> calls;
  // Must stay below t and calls: members are initialised in declaration order, and this
  // initialiser uses both.
  Caller& caller = t.Create("Character").AddComponent<Caller>(calls);
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayInScaledTime) {
  caller.Invoke("Idle", 1.0);
  // 63 frames bring the clock to 63/64, one frame short of the delay; the next frame reaches
  // exactly 1.0.
  t.RunFor(1.0 - 1.0 / 64);
  EXPECT_TRUE(caller.calls.empty());
  EXPECT_TRUE(caller.IsInvoking("Idle"));
  t.RunFrames(1);
  EXPECT_THAT(caller.calls, ElementsAre("Idle"));
  EXPECT_FALSE(caller.IsInvoking("Idle"));
  t.world().SetTimeScale(0);
  caller.Invoke("Blink", 0.1);
  t.RunFor(3);
  EXPECT_THAT(caller.calls, ElementsAre("Idle"));
}

TEST_F(DelayedCallTest, CancellingByNameLeavesTheOthers) {
  caller.Invoke("Idle", 0.5);
  caller.Invoke("Blink", 0.5);
  caller.Invoke("Idle", 0.75);
  caller.CancelInvoke("Idle");
  t.RunFor(1);
  EXPECT_THAT(caller.calls, ElementsAre("Blink"));
}

TEST_F(DelayedCallTest, RepeatsAtItsRateAndCatchesUpInTimeOrder) {
  caller.InvokeRepeating("Tick", 0.25, 0.25);
  // Ticks fall at 0.25, 0.5, 0.75 and 1.0. The frame ending at 1.25 has both this call (1.1) and a
  // fifth tick (1.25) due; the earlier one runs first and cancels the other.
  caller.Invoke("CancelTick", 1.1);
  t.runtime().SetFrameDelta(1.0 / 4);
  t.RunFrames(8);
  EXPECT_THAT(caller.calls, ElementsAre("Tick", "Tick", "Tick", "Tick", "CancelTick"));

  // A frame longer than the rate still gives every repetition, in order with other calls.
  caller.calls.clear();
  caller.InvokeRepeating("Tick", 0.1, 0.1);
  caller.Invoke("Blink", 0.25);
  // The frame covers a third of a second, so ticks at 0.1, 0.2 and 0.3 after the start are due
  // together, with Blink at 0.25 between the last two.
  t.runtime().SetFrameDelta(1.0 / 3);
  t.RunFrames(1);
  EXPECT_THAT(caller.calls, ElementsAre("Tick", "Tick", "Blink", "Tick"));
}

TEST_F(DelayedCallTest, GoesOnWhileHiddenAndEndsWithTheObject) {
  caller.Invoke("Idle", 0.5);
  caller.gameObject().SetActive(false);
  t.RunFor(1);
  EXPECT_THAT(caller.calls, ElementsAre("Idle"));

  caller.Invoke("Blink", 0.5);
  t.world().Destroy(&caller.gameObject());
  t.RunFor(1);
  // Reads the fixture's own list, because caller refers to a component that no longer exists.
  EXPECT_THAT(calls, ElementsAre("Idle"));
}

TEST_F(DelayedCallTest, AnUnknownOperationIsLoggedAndNotScheduled) {
  caller.Invoke("Dance", 0.1);
  EXPECT_FALSE(caller.IsInvoking("Dance"));
  EXPECT_TRUE(t.log().Contains("Invoke: 'Character' has no operation 'Dance'"));
}

TEST_F(DelayedCallTest, MessagesReachEveryComponentWithTheOperation) {
  std::vector<std::string> secondCalls;
  caller.gameObject().AddComponent<Caller>(secondCalls);
  EXPECT_TRUE(caller.gameObject().SendMessage("Blink"));
  EXPECT_FALSE(caller.gameObject().SendMessage("Dance"));
  EXPECT_THAT(calls, ElementsAre("Blink"));
  EXPECT_THAT(secondCalls, ElementsAre("Blink"));
}

}  // namespace
}  // namespace m3
