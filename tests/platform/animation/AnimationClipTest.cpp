/*
 * Plays animation clips on a game object in a test world and checks the values written, the events
 * sent and when a play ends. Play applies the pose at time 0 at once; later frames move the play
 * on, sample the curves and fire the events in the stretch of time just crossed. The fixture's
 * recorder notes Hit and Done together with the time of the call, so tests can check both order
 * and frame. A clip must be added under a name before it can be played by it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/AlphaAnimated.h"
#include "platform/animation/Animation.h"
#include "platform/animation/EventRecorder.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;
using Call = test::EventRecorder::Call;

// A power of two, so sums of frames are exact and an event at 1 s falls on frame 64 and not beside
// it.
constexpr double kFrame = 1.0 / 64;

// An interface graphic whose alpha clips drive.
class FadingLabel : public Component, public AlphaAnimated {
 public:
  float alpha = 1;
  void SetAnimatedAlpha(float value) override { alpha = value; }
  AlphaAnimated* alphaAnimated() override { return this; }
};

struct AnimationClipTest : ::testing::Test {
  AnimationClipTest() { t.runtime().SetFrameDelta(kFrame); }

  test::TestWorld t;
  // These initialisers run in order of declaration: the world first, then the object made in it,
  // then the components added to that object.
  GameObject& field = t.Create("Field");
  test::EventRecorder& recorder =
      field.AddComponent<test::EventRecorder>(std::initializer_list<const char*>{"Hit", "Done"});
  Animation& animation = field.AddComponent<Animation>();
};

struct BindingCase {
  const char* name;
  AnimatedProperty property;
  std::function<float(GameObject&)> read;
};

TEST_F(AnimationClipTest, EachBindingWritesItsPropertyOfTheObject) {
  auto& renderer = field.AddComponent<SpriteRenderer>();
  auto& label = field.AddComponent<FadingLabel>();
  // The uniform case reads z, the one axis with no scale binding of its own here. Both alpha cases
  // use the same property, so one curve must reach the sprite and the label alike.
  const BindingCase cases[] = {
      {"x", AnimatedProperty::LocalPositionX,
       [](GameObject& o) { return o.transform().localPosition().x; }},
      {"y", AnimatedProperty::LocalPositionY,
       [](GameObject& o) { return o.transform().localPosition().y; }},
      {"scale x", AnimatedProperty::LocalScaleX,
       [](GameObject& o) { return o.transform().localScale().x; }},
      {"scale y", AnimatedProperty::LocalScaleY,
       [](GameObject& o) { return o.transform().localScale().y; }},
      {"uniform scale", AnimatedProperty::LocalScale,
       [](GameObject& o) { return o.transform().localScale().z; }},
      {"rotation", AnimatedProperty::LocalRotation,
       [](GameObject& o) { return o.transform().localRotation(); }},
      {"sprite alpha", AnimatedProperty::ColorAlpha, [&](GameObject&) { return renderer.color.a; }},
      {"graphic alpha", AnimatedProperty::ColorAlpha, [&](GameObject&) { return label.alpha; }},
  };
  for (const BindingCase& binding : cases) {
    // 7 lies outside the curve's 0.25 to 0.75, so a position, scale or rotation that was not
    // written cannot pass. After 32 frames, half the clip, the value must be 0.5.
    field.transform().SetLocalPosition({7, 7});
    field.transform().SetLocalScale({7, 7, 7});
    field.transform().SetLocalRotation(7);
    AnimationClip clip;
    clip.SetCurve(binding.property, AnimationCurve::Linear(0, 0.25f, 1, 0.75f));
    animation.AddClip(clip, binding.name);
    ASSERT_TRUE(animation.Play(binding.name));
    EXPECT_FLOAT_EQ(binding.read(field), 0.25f) << binding.name << ": the first pose at once";
    t.RunFrames(32);
    EXPECT_FLOAT_EQ(binding.read(field), 0.5f) << binding.name;
  }
  // Only the bound property moves.
  AnimationClip slide;
  slide.SetCurve(AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 1));
  field.transform().SetLocalPosition({0, 3});
  animation.AddClip(slide, "slide");
  animation.Play("slide");
  t.RunFrames(16);
  EXPECT_EQ(field.transform().localPosition(), (Vector3{0.25f, 3, 0}));
}

TEST_F(AnimationClipTest, SlideInEndsWithItsEventOnceAndHoldsTheLastPose) {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionX,
                AnimationCurve{{0, 15}, {0.7f, -0.2f}, {0.8f, -0.05f}});
  clip.SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve{{0, -2}, {1, -2}});
  clip.AddEvent(1, "Done");
  // The x curve stops at 0.8, so the length of 1 comes from the later y key and event. Past its
  // last key x holds -0.05.
  EXPECT_FLOAT_EQ(clip.length(), 1);
  animation.AddClip(std::move(clip), "appear");
  animation.Play("appear");
  EXPECT_FLOAT_EQ(field.transform().localPosition().x, 15);
  // 63 frames reach 63/64 s, one short of the end; the 64th fires Done and finishes the play in
  // the same frame.
  t.RunFrames(63);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(animation.IsPlaying("appear"));
  t.RunFrames(1);
  EXPECT_THAT(recorder.calls, ElementsAre(Call{"Done", 1.0}));
  EXPECT_FALSE(animation.IsPlaying());
  t.RunFrames(64);
  EXPECT_EQ(recorder.Count("Done"), 1);
  EXPECT_EQ(field.transform().localPosition(), (Vector3{-0.05f, -2, 0}));
}

TEST_F(AnimationClipTest, EventsFireOncePerPassInTimeOrderEvenWhenAFrameJumpsThem) {
  AnimationClip clip;
  // Added latest first; they must still fire as 0, 0.3, 0.375.
  clip.AddEvent(0.375f, "Done");
  clip.AddEvent(0.3f, "Hit");
  clip.AddEvent(0, "Hit");
  animation.AddClip(clip, "burst");
  animation.Play("burst");
  EXPECT_TRUE(recorder.calls.empty()) << "the start is passed by the first step";
  t.runtime().SetFrameDelta(0.25);
  t.RunFrames(1);
  EXPECT_THAT(recorder.calls, ElementsAre(Call{"Hit", 0.25}));
  t.RunFrames(1);  // 0.25 to 0.5 passes both remaining events
  EXPECT_THAT(recorder.calls, ElementsAre(Call{"Hit", 0.25}, Call{"Hit", 0.5}, Call{"Done", 0.5}));
  t.RunFrames(4);
  EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(AnimationClipTest, ALoopingClipFiresEachEventOncePerLoopWhateverTheFrameLength) {
  // A frame of 5/16 s spans two and a half loops. The four frames in 1.25 s pass 3, 2, 3 and 2
  // events, an event on a frame's end counting for that frame: the first crosses 0.0625, 0.1875
  // and 0.3125.
  for (const double frame : {1.0 / 64, 5.0 / 16}) {
    recorder.calls.clear();
    t.runtime().SetFrameDelta(frame);
    AnimationClip clip;
    clip.wrapMode = WrapMode::Loop;
    clip.SetLength(0.125f);
    clip.AddEvent(0.0625f, "Hit");
    animation.AddClip(clip, "pulse");
    animation.Play("pulse");
    t.RunFor(1.25);
    // Passes at 0.0625 + k / 8 up to 1.25.
    EXPECT_EQ(recorder.Count("Hit"), 10) << "frame " << frame;
    EXPECT_TRUE(animation.IsPlaying("pulse"));
  }
}

TEST_F(AnimationClipTest, WrapModesDecideWhatHappensAtTheEnd) {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, 0.5f, 90));
  clip.wrapMode = WrapMode::Loop;
  animation.AddClip(clip, "loop");
  // Changing the clip after adding it leaves the one stored as "loop" alone, because the animation
  // keeps its own copy.
  clip.wrapMode = WrapMode::ClampForever;
  animation.AddClip(clip, "clamp");
  animation.Play("loop");
  t.RunFrames(40);  // 0.625 s: a quarter into the second loop
  // 0.625 s is 0.125 into a loop of 0.5 s, and a quarter of 90 is 22.5.
  EXPECT_FLOAT_EQ(field.transform().localRotation(), 22.5f);
  animation.Play("clamp");
  t.RunFrames(40);
  EXPECT_FLOAT_EQ(field.transform().localRotation(), 90);
  EXPECT_TRUE(animation.IsPlaying("clamp"));
  // A clamped play goes on counting past the clip's length of 0.5 while the pose stays at 90.
  EXPECT_DOUBLE_EQ(animation.time(), 0.625);
}

TEST_F(AnimationClipTest, AnEventCanStopThePlayBeforeTheRestOfItsFrame) {
  // A second recorder on the same object, given no names to note, supplies the action that stops
  // the play from inside its own event.
  field.AddComponent<test::EventRecorder>(std::initializer_list<const char*>{})
      .RegisterOperation("Hit", [this] { animation.Stop(); });
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 1));
  clip.AddEvent(0.125f, "Hit");
  clip.AddEvent(0.25f, "Done");
  animation.AddClip(clip, "stopping");
  animation.Play("stopping");
  // The step crosses both events, but Stop takes effect before Done is sent. The call is timed at
  // 1/3 s, not 0.5, so a frame this long counts as a third of a second.
  t.runtime().SetFrameDelta(0.5);
  t.RunFrames(2);
  EXPECT_THAT(recorder.calls, ElementsAre(Call{"Hit", 1.0 / 3}));
  EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationClipTest, UnknownClipsAndUnansweredEventsAreLogged) {
  EXPECT_FALSE(animation.Play("nope"));
  EXPECT_TRUE(t.log().Contains("Animation on 'Field' has no clip 'nope'"));
  AnimationClip clip;
  clip.AddEvent(0.125f, "Nobody");
  animation.AddClip(clip, "silent");
  animation.Play("silent");
  t.RunFrames(10);
  EXPECT_EQ(t.log().Count("Animation event 'Nobody' on 'Field' has no receiver"), 1);
}

TEST_F(AnimationClipTest, TimeScaleZeroFreezesThePlay) {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
  clip.AddEvent(0, "Hit");
  animation.AddClip(clip, "rise");
  animation.Play("rise");
  t.world().SetTimeScale(0);
  t.RunFrames(30);
  EXPECT_FLOAT_EQ(field.transform().localPosition().y, 0);
  // The event at 0 fires when time moves off the start, so frames of zero length do not send it;
  // the first real step does.
  EXPECT_TRUE(recorder.calls.empty());
  t.world().SetTimeScale(1);
  t.RunFrames(16);
  EXPECT_FLOAT_EQ(field.transform().localPosition().y, 0.25f);
  EXPECT_EQ(recorder.Count("Hit"), 1);
}

TEST_F(AnimationClipTest, SpeedZeroHoldsThePlayWhereItIsAndOneMovesItOnToItsEnd) {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
  clip.AddEvent(1, "Done");
  animation.AddClip(clip, "rise");
  animation.Play("rise");
  t.RunFrames(16);
  animation.speed = 0;
  // Frames spent at speed 0 are not made up later: 16 before and 48 after make the full 64.
  t.RunFrames(200);
  EXPECT_FLOAT_EQ(field.transform().localPosition().y, 0.25f);
  EXPECT_TRUE(animation.IsPlaying("rise"));
  animation.speed = 1;
  t.RunFrames(48);
  EXPECT_FLOAT_EQ(field.transform().localPosition().y, 1);
  EXPECT_EQ(recorder.Count("Done"), 1);
}

TEST_F(AnimationClipTest, AnUnscaledPlayMovesInRealTimeWhateverTheTimeScale) {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
  clip.AddEvent(0.25f, "Hit");
  animation.AddClip(clip, "rise");
  animation.unscaledTime = true;
  for (const double scale : {0.0, 0.5}) {
    t.world().SetTimeScale(scale);
    // Starts again from 0 while the previous round stands at 0.25. The Hit count carries over: 0
    // then 1 in the first round, 1 then 2 in the second.
    animation.Play("rise");
    t.RunFrames(15);
    EXPECT_FLOAT_EQ(field.transform().localPosition().y, 15 * kFrame) << scale;
    EXPECT_EQ(recorder.Count("Hit"), scale == 0 ? 0 : 1) << scale;
    t.RunFrames(1);
    EXPECT_FLOAT_EQ(field.transform().localPosition().y, 0.25f) << scale;
    EXPECT_EQ(recorder.Count("Hit"), scale == 0 ? 1 : 2) << scale;
  }
}

// Started by an event earlier in the same frame, a play first moves in the next frame, in either
// time, so its first step does not depend on the order of the updates.
TEST_F(AnimationClipTest, APlayStartedInAFrameMovesFromTheNextInEitherTime) {
  AnimationClip cue;
  cue.AddEvent(0, "Hit");
  GameObject& starter = t.Create("Starter");
  starter.AddComponent<Animation>().AddClip(cue, "cue");
  GameObject& riser = t.Create("Riser");  // updated after the starter
  Animation& rise = riser.AddComponent<Animation>();
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
  rise.AddClip(clip, "rise");
  starter.AddComponent<test::EventRecorder>(std::initializer_list<const char*>{})
      .RegisterOperation("Hit", [&rise] { rise.Play("rise"); });
  for (const bool unscaled : {false, true}) {
    rise.unscaledTime = unscaled;
    // The cue fires inside the frame, before the riser's own update, which must leave the new play
    // at 0. In the second round this also restarts a play already running, so y returns from 1/64
    // to 0.
    starter.GetComponent<Animation>()->Play("cue");
    t.RunFrames(1);
    EXPECT_TRUE(rise.IsPlaying("rise")) << unscaled;
    EXPECT_FLOAT_EQ(riser.transform().localPosition().y, 0) << unscaled;
    t.RunFrames(1);
    EXPECT_FLOAT_EQ(riser.transform().localPosition().y, kFrame) << unscaled;
  }
}

}  // namespace
}  // namespace m3
