/*
 * Checks how tweens drive an object's position and scale over time. A test starts one through the
 * static Tween calls, chains loops, an ease or a completion onto it, runs a counted number of
 * frames and reads the transform and the completion counter. The fixture supplies the world and
 * the object, while EaseTest calls ApplyEase directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Ref.h"
#include "platform/animation/Tween.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// A power of two, so frame times add up exactly and a tween of 0.25, 0.5 or 1 s ends on frame 16,
// 32 or 64, not one later.
constexpr double kFrame = 1.0 / 64;

struct TweenTest : ::testing::Test {
  TweenTest() { t.runtime().SetFrameDelta(kFrame); }

  float x() const { return arrow.transform().localPosition().x; }

  test::TestWorld t;
  GameObject& arrow = t.Create("Arrow");
  int completions = 0;
};

TEST_F(TweenTest, MovesAlongOneAxisFromTheNextFrameAndCompletesOnce) {
  arrow.transform().SetLocalPosition({0, 5, 1});
  Tween::MoveLocalX(arrow, 2, 1).OnComplete([this] { ++completions; });
  EXPECT_FLOAT_EQ(x(), 0);
  t.RunFrames(1);
  // The first frame after the call already moves it: 2 units a second for 1/64 s.
  EXPECT_FLOAT_EQ(x(), 2 * kFrame);
  t.RunFrames(31);
  EXPECT_FLOAT_EQ(x(), 1);
  EXPECT_EQ(completions, 0);
  t.RunFrames(32);
  EXPECT_FLOAT_EQ(x(), 2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(arrow));
  t.RunFrames(64);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(arrow.transform().localPosition(), (Vector3{2, 5, 1}));
}

// Starts a move of each target in its next update.
struct Starter : Component {
  std::vector<GameObject*> targets;
  void Update() override {
    for (GameObject* target : targets)
      Tween::MoveLocalX(*target, 1, 0.5f);
    targets.clear();
  }
};

TEST_F(TweenTest, ATweenStartedDuringAFrameMovesFromTheNextWhateverTheUpdateOrder) {
  auto& starter = t.Create("Caller").AddComponent<Starter>();
  // Leaves a finished tween on the arrow to reuse: it updates after the caller. A new tween on
  // the other object first updates in the next frame.
  Tween::MoveLocalY(arrow, 1, 0);
  t.RunFrames(1);
  GameObject& other = t.Create("Other");
  starter.targets = {&arrow, &other};
  t.RunFrames(1);
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0);
  t.RunFrames(1);
  EXPECT_FLOAT_EQ(x(), 2 * kFrame);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 2 * kFrame);
}

TEST_F(TweenTest, PingPongForeverGoesBackAndForthWithoutEnd) {
  // One way takes 32 frames, so the object is back at 0 every 64; frame 640 ends the tenth round
  // trip.
  Tween::MoveLocalX(arrow, 180, 0.5f)
      .SetLoops(Tween::kForever, LoopType::PingPong)
      .OnComplete([this] { ++completions; });
  struct Sample {
    int frames;
    float x;
  };
  // Cumulative frames from the start.
  for (const Sample sample : {Sample{16, 90}, Sample{32, 180}, Sample{48, 90}, Sample{64, 0},
                              Sample{80, 90}, Sample{96, 180}, Sample{640, 0}}) {
    // frameCount holds the frames run so far, so each sample runs just the difference: 16 more to
    // get from 32 to 48.
    t.RunFrames(sample.frames - static_cast<int>(t.world().time().frameCount));
    EXPECT_FLOAT_EQ(x(), sample.x) << "after " << sample.frames << " frames";
  }
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(Tween::IsTweening(arrow));
}

TEST_F(TweenTest, RepeatCountsEndWhereTheirLastCycleEnds) {
  struct Case {
    int cycles;
    LoopType type;
    float end;
  };
  // A cycle is 16 frames. An odd number of ping-pong cycles ends at the target, an even one back
  // at the start; a count of 0 runs as one cycle.
  for (const Case c : {Case{1, LoopType::PingPong, 4}, Case{2, LoopType::PingPong, 0},
                       Case{3, LoopType::PingPong, 4}, Case{3, LoopType::Restart, 4},
                       Case{0, LoopType::Restart, 4}}) {
    // The case before may have left the arrow at 4, from where a move to 4 would show nothing.
    arrow.transform().SetLocalPosition({});
    completions = 0;
    Tween::MoveLocalX(arrow, 4, 0.25f).SetLoops(c.cycles, c.type).OnComplete([this] {
      ++completions;
    });
    const int cycles = c.cycles < 1 ? 1 : c.cycles;
    t.RunFrames(16 * cycles - 1);
    EXPECT_EQ(completions, 0) << c.cycles;
    EXPECT_TRUE(Tween::IsTweening(arrow));
    t.RunFrames(1);
    EXPECT_EQ(completions, 1) << c.cycles;
    EXPECT_FLOAT_EQ(x(), c.end) << c.cycles;
    t.RunFrames(40);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, RestartingScaleBeginsEveryCycleFromTheStartValue) {
  arrow.transform().SetLocalScale({1, 1, 1});
  Tween::Scale(arrow, Vector3{0.5f, 0.5f, 1}, 1).SetLoops(Tween::kForever);
  t.RunFrames(32);
  EXPECT_EQ(arrow.transform().localScale(), (Vector3{0.75f, 0.75f, 1}));
  t.RunFrames(32);
  // Frame 64 is both the end of one cycle and the start of the next; a looping tween shows the
  // start value, 1, not 0.5.
  EXPECT_EQ(arrow.transform().localScale(), (Vector3{1, 1, 1}));
  t.RunFrames(16);
  EXPECT_EQ(arrow.transform().localScale(), (Vector3{0.875f, 0.875f, 1}));
}

TEST_F(TweenTest, ALongFrameCanFinishSeveralCycles) {
  // 0.25 s is 2.5 cycles of 0.1 s, so one frame passes two cycle ends and stops at 2, half-way
  // from 1 to 3. The next frame reaches 0.5 s, past the total of 0.3 s, and holds the third
  // cycle's end.
  t.runtime().SetFrameDelta(0.25);
  Tween::Scale(arrow, 3, 0.1f).SetLoops(3, LoopType::PingPong).OnComplete([this] {
    ++completions;
  });
  t.RunFrames(1);
  EXPECT_FLOAT_EQ(arrow.transform().localScale().x, 2.0f)
      << "halfway through the third cycle, which runs forth";
  t.RunFrames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(arrow.transform().localScale(), (Vector3{3, 3, 3}));
}

TEST(EaseTest, EveryEaseRunsFromStartToEndWithItsOwnShape) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  // 0.25 squared is 0.0625 for InQuad, OutQuad is 1 - 0.75 squared = 0.4375, and InOutQuad is
  // twice 0.25 squared = 0.125. OutBack has already passed the target at the half and must come
  // back to 1.
  for (const Case c : {Case{Ease::Linear, 0.25f, 0.5f}, Case{Ease::InQuad, 0.0625f, 0.25f},
                       Case{Ease::OutQuad, 0.4375f, 0.75f}, Case{Ease::InOutQuad, 0.125f, 0.5f},
                       Case{Ease::OutBack, 0.8174097f, 1.0876975f}}) {
    const int which = static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0) << which;
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1), 1) << which;
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.quarter, 1e-5f) << which;
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5f) << which;
  }
}

TEST_F(TweenTest, TheEaseShapesTheMotion) {
  Tween::MoveLocalX(arrow, 8, 1).SetEase(Ease::InOutQuad);
  t.RunFrames(16);
  EXPECT_FLOAT_EQ(x(), 1);
  t.RunFrames(48);
  EXPECT_FLOAT_EQ(x(), 8);
}

TEST_F(TweenTest, TimeScaleZeroFreezesATween) {
  Tween::MoveLocalX(arrow, 1, 0.5f).OnComplete([this] { ++completions; });
  t.RunFrames(8);
  t.world().SetTimeScale(0);
  // Even a tween without duration waits for time to move.
  Tween::MoveLocalY(arrow, 3, 0).OnComplete([this] { ++completions; });
  t.RunFrames(100);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  EXPECT_EQ(completions, 0);
  t.world().SetTimeScale(0.5);
  // 48 frames at half speed are 0.375 s, just what the first move has left after its 0.125 s.
  t.RunFrames(48);
  EXPECT_FLOAT_EQ(x(), 1);
  EXPECT_FLOAT_EQ(arrow.transform().localPosition().y, 3);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletion) {
  Tween::MoveLocalX(arrow, 1, 1).OnComplete([this] { ++completions; });
  Tween::Scale(arrow, 2, 1).OnComplete([this] { ++completions; });
  t.RunFrames(16);
  Tween::Cancel(arrow);
  t.RunFrames(100);
  EXPECT_FLOAT_EQ(x(), 0.25f);
  EXPECT_FLOAT_EQ(arrow.transform().localScale().y, 1.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Tween::IsTweening(arrow));
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOneAndOthersRunOn) {
  int replaced = 0;
  Tween::MoveLocalX(arrow, 10, 1).OnComplete([&] { ++replaced; });
  Tween::MoveLocalY(arrow, 1, 1).OnComplete([this] { ++completions; });
  t.RunFrames(32);
  Tween::MoveLocalX(arrow, 0, 0.5f).OnComplete([this] { ++completions; });
  t.RunFrames(16);
  // The new move starts from where the old one had got to: from 5, half of the way to 0 is 2.5.
  EXPECT_FLOAT_EQ(x(), 2.5f);
  t.RunFrames(16);
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_FLOAT_EQ(arrow.transform().localPosition().y, 1);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenOnTheSameObject) {
  Tween::MoveLocalX(arrow, 1, 0.25f).OnComplete([this] {
    ++completions;
    // Runs inside the finished tween's own callback and takes over that same component, so the
    // tween must be ready for reuse before it calls back.
    Tween::MoveLocalX(arrow, 0, 0.25f).OnComplete([this] { ++completions; });
  });
  t.RunFrames(16);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(x(), 1);
  t.RunFrames(16);
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_EQ(arrow.components().size(), 1u) << "the finished tween was reused";
}

TEST_F(TweenTest, ATweenEndsWithItsTarget) {
  Ref<Tween> tween = &Tween::MoveLocalX(arrow, 1, 1).SetLoops(Tween::kForever, LoopType::PingPong);
  Tween::Scale(arrow, 2, 0.5f).OnComplete([this] { ++completions; });
  t.RunFrames(8);
  t.world().Destroy(&arrow);
  t.RunFrames(1);
  EXPECT_FALSE(tween);
  // Longer than the scale tween's 0.5 s, so its completion would have shown by now.
  t.RunFrames(64);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(t.world().objectCount(), 0);
}

}  // namespace
}  // namespace m3
