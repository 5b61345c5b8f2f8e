/*
 * Pins down the order of the stages within a frame and how game time moves. Tracer writes a line
 * for its hooks, its routines and its delayed call into a shared Trace, and TracingRenderer adds
 * its line to the same list, so drawing takes its place in the sequence. Tests clear the trace,
 * run frames and compare the lines. Further tests cover the fixed-step rate, the cap and scale of
 * the frame delta, and hooks on hidden objects.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/FrameRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

// Records every hook and every kind of wait, each waiting again forever.
class Tracer : public Component {
 public:
  explicit Tracer(Trace& trace) : trace_(trace) {}

 protected:
  void Awake() override {
    trace_.push_back("Awake");
    // Registered here so that the name is known by the time Start schedules it.
    RegisterOperation("Call", [this] { trace_.push_back("delayed call"); });
  }
  void OnEnable() override { trace_.push_back("OnEnable"); }
  // The waits begin in this hook, so in the object's first frame just the end-of-frame wait can
  // complete; the others show up from the next frame on.
  void Start() override {
    trace_.push_back("Start");
    StartRoutine(EachFixedStep());
    StartRoutine(EachFrame());
    StartRoutine(EachTimer());
    StartRoutine(EachEndOfFrame());
    InvokeRepeating("Call", 0.01, 1);
  }
  void Update() override {
    trace_.push_back("Update");
    // Asks for destruction halfway through the frame; the later stages must still run before
    // OnDisable and OnDestroy.
    if (destroyInUpdate) world().Destroy(&gameObject());
  }
  void FixedUpdate() override {
    // During a fixed step the clock shows the step's own time, such as 0.04, not the time of the
    // frame around it.
    trace_.push_back(fmt::format("FixedUpdate {:.2f} pressed={}", world().time().time,
                                 world().input().pointerPressed()));
  }
  void OnDisable() override { trace_.push_back("OnDisable"); }
  void OnDestroy() override { trace_.push_back("OnDestroy"); }

 public:
  bool destroyInUpdate = false;

 private:
  Routine EachFixedStep() {
    for (;;) {
      co_await NextFixedStep();
      trace_.push_back(fmt::format("fixed-step routine {:.2f}", world().time().time));
    }
  }
  Routine EachFrame() {
    for (;;) {
      co_await NextFrame();
      trace_.push_back("frame routine");
    }
  }
  Routine EachTimer() {
    for (;;) {
      // Shorter than a frame, yet it resumes once per frame: the next wait starts only after the
      // routine has resumed. In the 1/32 s frame of the order test it leaves one line, not three.
      co_await WaitForSeconds(0.01);
      trace_.push_back("timer routine");
    }
  }
  Routine EachEndOfFrame() {
    for (;;) {
      co_await EndOfFrame();
      trace_.push_back("end-of-frame routine");
    }
  }

  Trace& trace_;
};

class TracingRenderer : public FrameRenderer {
 public:
  explicit TracingRenderer(Trace& trace) : trace_(trace) {}
  void Render(World&) override { trace_.push_back("render"); }

 private:
  Trace& trace_;
};

TEST(Frame, RunsEveryStageInOrder) {
  Trace trace;
  // The trace and the renderer are declared before the world because the world's side keeps
  // pointing to them; they have to outlive it.
  TracingRenderer renderer(trace);
  test::TestWorld t(test::TestWorld::kSeed, Services{.renderer = &renderer});
  // 1/32 s frames: fixed steps fall at 0.02 in the first frame, at 0.04 and 0.06 in the second.
  t.runtime().SetFrameDelta(1.0 / 32);
  auto& tracer = t.Create("Tracer").AddComponent<Tracer>(trace);
  // Adding a component to a shown object runs these two hooks at once, while Start waits for a
  // frame.
  EXPECT_THAT(trace, ElementsAre("Awake", "OnEnable"));

  trace.clear();
  t.RunFrames(1);
  // The fixed step at 0.02 leaves no line, since the component had not started when it fell.
  EXPECT_THAT(trace, ElementsAre("Start", "Update", "render", "end-of-frame routine"));

  trace.clear();
  tracer.destroyInUpdate = true;
  t.runtime().PointerDown({1, 1});
  t.RunFrames(1);
  // The clock goes from 0.03125 to 0.0625, which takes in the steps at 0.04 and 0.06. Both see the
  // press, so input is applied before fixed steps and stays for the whole frame.
  EXPECT_THAT(trace, ElementsAre("FixedUpdate 0.04 pressed=true", "fixed-step routine 0.04",
                                 "FixedUpdate 0.06 pressed=true", "fixed-step routine 0.06",
                                 "Update", "frame routine", "timer routine", "delayed call",
                                 "render", "end-of-frame routine", "OnDisable", "OnDestroy"));
}

TEST(Frame, FixedStepsKeepExactTimeWhateverTheFrameRate) {
  for (const double delta : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.5}) {
    Trace trace;
    test::TestWorld t;
    t.runtime().SetFrameDelta(delta);
    t.Create("Tracer").AddComponent<Tracer>(trace);
    t.RunFrames(1);  // Start
    const double started = t.world().time().time;
    trace.clear();
    t.RunFor(1.0);
    const auto steps = std::count_if(trace.begin(), trace.end(), [](const std::string& line) {
      return line.starts_with("FixedUpdate");
    });
    // Measured on the world's clock instead of assuming 1.0, because a frame may advance time by
    // less than the delta asked for; the cap in the next test is 1/3 s.
    const double elapsed = t.world().time().time - started;
    // One step per 0.02 s of game time, within one step.
    EXPECT_NEAR(static_cast<double>(steps), elapsed / 0.02, 1.0) << "frame delta " << delta;
  }
}

TEST(Frame, DeltaIsCappedAndScaled) {
  test::TestWorld t;
  t.world().Frame(5.0);
  // The cap applies to the unscaled delta too. The second frame then adds 0.1 * 0.5 = 0.05 to the
  // 1/3 already on the clock.
  EXPECT_DOUBLE_EQ(t.world().time().unscaledDeltaTime, 1.0 / 3);
  t.world().SetTimeScale(0.5);
  t.world().Frame(0.1);
  EXPECT_DOUBLE_EQ(t.world().time().deltaTime, 0.05);
  EXPECT_DOUBLE_EQ(t.world().time().time, 1.0 / 3 + 0.05);
}

TEST(Frame, StartWaitsUntilTheObjectIsShown) {
  Trace trace;
  test::TestWorld t;
  GameObject& object = t.Create("Tracer");
  object.SetActive(false);
  object.AddComponent<Tracer>(trace);
  t.RunFrames(3);
  // Awake runs even on a hidden object; OnEnable and Start are held back until it is shown,
  // however many frames pass.
  EXPECT_THAT(trace, ElementsAre("Awake"));
  object.SetActive(true);
  t.RunFrames(1);
  EXPECT_THAT(trace, ElementsAre("Awake", "OnEnable", "Start", "Update", "end-of-frame routine"));
}

// Counts the application pause events it sees.
class PauseListener : public Component {
 public:
  std::vector<bool> events;

 protected:
  void OnApplicationPause(bool paused) override { events.push_back(paused); }
};

TEST(Frame, PauseAndResumeReachEveryComponentHiddenOrNot) {
  test::TestWorld t;
  auto& shown = t.Create("Shown").AddComponent<PauseListener>();
  GameObject& hiddenObject = t.Create("Hidden");
  hiddenObject.SetActive(false);
  auto& hidden = hiddenObject.AddComponent<PauseListener>();
  // Sent without running a frame, so delivery has to be immediate.
  t.world().SendApplicationPause(true);
  t.world().SendApplicationPause(false);
  EXPECT_THAT(shown.events, ElementsAre(true, false));
  EXPECT_THAT(hidden.events, ElementsAre(true, false));
}

}  // namespace
}  // namespace m3
