/*
 * Plays animations on a skeleton's track and checks the notifications it sends and when queued
 * entries take over. The fixture subscribes to start, end, complete and animation events and
 * writes them into one list, so tests can compare their order across kinds. SetAnimation switches
 * at once and reports it before any frame runs, while AddAnimation queues an entry that starts as
 * frames advance the track.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

// Exact in binary, like the lengths and event times below, so ends fall on whole frames: match
// takes 32, hit 16 and flash 4.
constexpr double kFrame = 1.0 / 64;

std::shared_ptr<SkeletonData> Character() {
  auto data = std::make_shared<SkeletonData>();
  data->AddPart({"body", nullptr, "", {}, 0, {1, 1}});
  data->AddAnimation("idle", 1).AddEvent(0.5f, "blink");
  data->AddAnimation("match", 0.5f).AddEvent(0.25f, "chomp");
  // An event at time 0 coincides with the start of a loop, which tests whether a loop that is cut
  // off at its first instant still reports it.
  data->AddAnimation("hit", 0.25f).AddEvent(0, "hurt");
  data->AddAnimation("flash", 0.0625f).AddEvent(0.03125f, "pop");
  return data;
}

// Writes every notification down as "kind animation [event]".
struct SkeletonAnimationTest : ::testing::Test {
  // The body runs after the members below are initialized, so the skeleton and the list the
  // handlers write to both exist by now.
  SkeletonAnimationTest() {
    t.runtime().SetFrameDelta(kFrame);
    skeleton.SubscribeStart([this](const TrackEntry& e) { Note("start", e); });
    skeleton.SubscribeEnd([this](const TrackEntry& e) { Note("end", e); });
    skeleton.SubscribeComplete([this](const TrackEntry& e) { Note("complete", e); });
    skeleton.SubscribeEvent([this](const TrackEntry& e, const AnimationEvent& event) {
      notes.push_back(fmt::format("event {} {}", e.animationName, event.name));
    });
  }

  void Note(const char* kind, const TrackEntry& entry) {
    notes.push_back(fmt::format("{} {}", kind, entry.animationName));
  }

  test::TestWorld t;
  SkeletonAnimation& skeleton = t.Create("Boss").AddComponent<SkeletonAnimation>(Character());
  std::vector<std::string> notes;
};

TEST_F(SkeletonAnimationTest, ALoopReportsItsEventsAndACompletionEachLoop) {
  EXPECT_EQ(skeleton.currentAnimationName(), "");
  ASSERT_TRUE(skeleton.SetAnimation("idle", true));
  EXPECT_THAT(notes, ElementsAre("start idle")) << "start is reported at once";
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  t.RunFor(2);
  EXPECT_THAT(notes, ElementsAre("start idle", "event idle blink", "complete idle",
                                 "event idle blink", "complete idle"));
  // Track time runs on across loops: two loops of 1 s read 2 rather than wrapping to 0.
  EXPECT_DOUBLE_EQ(skeleton.current()->trackTime, 2);
}

TEST_F(SkeletonAnimationTest, AReactionPlaysOnceThenTheQueuedIdleFollows) {
  skeleton.SetAnimation("idle", true);
  t.RunFrames(16);
  skeleton.SetAnimation("match", false);
  // A delay of 0 starts the entry when the one before it ends, here after match's 32 frames. At 31
  // frames match is still current.
  skeleton.AddAnimation("idle", true, 0);
  EXPECT_THAT(notes, ElementsAre("start idle", "end idle", "start match"));
  EXPECT_EQ(skeleton.queuedCount(), 1);
  t.RunFrames(31);
  EXPECT_EQ(skeleton.currentAnimationName(), "match");
  t.RunFrames(1);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  EXPECT_THAT(notes, ElementsAre("start idle", "end idle", "start match", "event match chomp",
                                 "complete match", "end match", "start idle"));
  EXPECT_EQ(skeleton.queuedCount(), 0);
}

TEST_F(SkeletonAnimationTest, SettingDropsWhatIsQueued) {
  skeleton.SetAnimation("match", false);
  skeleton.AddAnimation("hit", false, 0);
  // Match has not advanced yet, so it is ended without a completion, and the queued hit never
  // starts.
  skeleton.SetAnimation("idle", true);
  EXPECT_EQ(skeleton.queuedCount(), 0);
  t.RunFor(1);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  EXPECT_THAT(notes, ElementsAre("start match", "end match", "start idle", "event idle blink",
                                 "complete idle"));
}

TEST_F(SkeletonAnimationTest, AFinishedPlayWithNothingQueuedEndsAndStaysCurrent) {
  skeleton.SetAnimation("match", false);
  // Match ends after 32 frames; the other 8 show that complete and end are not repeated while it
  // stays current.
  t.RunFrames(40);
  EXPECT_THAT(notes,
              ElementsAre("start match", "event match chomp", "complete match", "end match"));
  EXPECT_EQ(skeleton.currentAnimationName(), "match");
  // Its end has passed, so the queued idle starts at the next step, with no second end.
  skeleton.AddAnimation("idle", true, 0);
  t.RunFrames(1);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  EXPECT_THAT(notes, ElementsAre("start match", "event match chomp", "complete match", "end match",
                                 "start idle"));
}

TEST_F(SkeletonAnimationTest, ALoopingHitQueuedToIdlePlaysOneCycle) {
  // Idle is queued for the end of the loop in progress, 0.25 s. Hit's second loop would begin at
  // that same instant with its event at time 0.
  skeleton.SetAnimation("hit", true);
  skeleton.AddAnimation("idle", true, 0);
  t.RunFrames(32);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  // The hit's event at its start is not reported again as the idle cuts off its second loop.
  EXPECT_THAT(notes,
              ElementsAre("start hit", "event hit hurt", "complete hit", "end hit", "start idle"));
}

TEST_F(SkeletonAnimationTest, QueueDelaysCountFromTheEndOrFromTheStartOfThePreviousEntry) {
  struct Case {
    const char* first;
    bool firstLoops;
    int framesBeforeQueueing;
    float delay;
    double expectedStart;  // world time
    double expectedDelay;  // after the previous entry's start
  };
  // A delay of 0 or less counts from the end of the previous entry, or of its loop in progress,
  // and a positive one from its start. For a 0.5 s match, -0.125 gives 0.375, and -2 gives -1.5,
  // which is raised to 0. After 80 frames idle is at 1.25 s, in its second loop, so hit starts at
  // 2.
  const Case cases[] = {
      {"match", false, 0, 0, 0.5, 0.5},            // when the once-play ends
      {"match", false, 0, -0.125f, 0.375, 0.375},  // that much before its end
      {"match", false, 0, -2, kFrame, 0},          // never before it starts: at the next step
      {"match", false, 0, 0.125f, 0.125, 0.125},   // that long after it starts
      {"idle", true, 16, 0, 1, 1},                 // at the end of the loop in progress
      {"idle", true, 80, 0, 2, 2},
  };
  for (const Case& c : cases) {
    test::TestWorld world;
    world.runtime().SetFrameDelta(kFrame);
    auto& track = world.Create("Hero").AddComponent<SkeletonAnimation>(Character());
    // No case expects -1, so a hit that never starts fails both checks.
    double started = -1;
    double delay = -1;
    track.SubscribeStart([&](const TrackEntry& entry) {
      // The first animation's start is reported here too and must not overwrite the results.
      if (entry.animationName != "hit") return;
      started = world.world().time().time;
      delay = entry.delay;
    });
    track.SetAnimation(c.first, c.firstLoops);
    world.RunFrames(c.framesBeforeQueueing);
    track.AddAnimation("hit", false, c.delay);
    world.RunFor(3);
    EXPECT_DOUBLE_EQ(started, c.expectedStart) << c.first << " delay " << c.delay;
    EXPECT_DOUBLE_EQ(delay, c.expectedDelay) << c.first << " delay " << c.delay;
  }
}

TEST_F(SkeletonAnimationTest, EachQueuedEntryFollowsThePreviousOne) {
  skeleton.SetAnimation("match", false);
  skeleton.AddAnimation("hit", false, 0);
  // The positive delay counts from the start of hit, not of match: idle begins 8 frames after
  // frame 32. Hit lasts 16 frames, so it is cut off and reports an end without a completion.
  skeleton.AddAnimation("idle", true, 0.125f);
  t.RunFrames(32);
  EXPECT_EQ(skeleton.currentAnimationName(), "hit");
  t.RunFrames(7);
  EXPECT_EQ(skeleton.currentAnimationName(), "hit");
  t.RunFrames(1);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  EXPECT_THAT(notes, ElementsAre("start match", "event match chomp", "complete match", "end match",
                                 "start hit", "event hit hurt", "end hit", "start idle"));
}

TEST_F(SkeletonAnimationTest, ALongFrameRunsThroughWholeEntriesInOrder) {
  // One frame of 1/3 s covers hit (0.25 s) and flash (0.0625 s), so time left over from one entry
  // must be passed on to the next.
  t.runtime().SetFrameDelta(1.0 / 3);
  skeleton.SetAnimation("hit", false);
  skeleton.AddAnimation("flash", false, 0);
  skeleton.AddAnimation("idle", true, 0);
  t.RunFrames(1);
  EXPECT_THAT(notes,
              ElementsAre("start hit", "event hit hurt", "complete hit", "end hit", "start flash",
                          "event flash pop", "complete flash", "end flash", "start idle"));
  // What remains after 0.3125 s, about 0.0208 s, is already played in idle. The tolerance is
  // needed because 1/3 is not exact in binary.
  EXPECT_NEAR(skeleton.current()->trackTime, 1.0 / 3 - 0.3125, 1e-12);
}

TEST_F(SkeletonAnimationTest, AListenerMaySetTheNextAnimation) {
  // The fixture subscribed first, so complete match is noted before this handler switches the
  // animation. The switch then reports match's end, and it must appear only once although match
  // was finishing in that same step.
  const int id = skeleton.SubscribeComplete([this](const TrackEntry& entry) {
    if (entry.animationName == "match") skeleton.SetAnimation("hit", false);
  });
  skeleton.SetAnimation("match", false);
  t.RunFrames(32);
  EXPECT_EQ(skeleton.currentAnimationName(), "hit");
  EXPECT_THAT(notes, ElementsAre("start match", "event match chomp", "complete match", "end match",
                                 "start hit"));
  // With the handler gone, match finishes with nothing to follow it and stays current.
  skeleton.Unsubscribe(id);
  skeleton.SetAnimation("match", false);
  t.RunFrames(32);
  EXPECT_EQ(skeleton.currentAnimationName(), "match");
}

TEST_F(SkeletonAnimationTest, TimeScalesSpeedUpOrFreezeTheTrack) {
  skeleton.timeScale = 2;
  skeleton.SetAnimation("match", false);
  // Sixteen frames at double speed cover the whole 0.5 s of match.
  t.RunFrames(16);
  EXPECT_EQ(notes.back(), "end match");
  skeleton.timeScale = 1;
  skeleton.SetAnimation("idle", true);
  // The world's scale acts on the track as well: at 0 the frames still run, but idle stays at time
  // 0 and reports nothing after its start.
  t.world().SetTimeScale(0);
  t.RunFrames(200);
  EXPECT_DOUBLE_EQ(skeleton.current()->trackTime, 0);
  EXPECT_EQ(notes.back(), "start idle");
}

TEST_F(SkeletonAnimationTest, UnknownAnimationsAreLoggedAndLeaveTheTrackAlone) {
  skeleton.SetAnimation("idle", true);
  EXPECT_FALSE(skeleton.SetAnimation("dance", false));
  EXPECT_FALSE(skeleton.AddAnimation("dance", true, 0));
  // One line comes from SetAnimation and one from AddAnimation. Both refuse before touching the
  // track, so idle is neither ended nor given a successor.
  EXPECT_EQ(t.log().Count("Skeleton on 'Boss' has no animation 'dance'"), 2);
  EXPECT_EQ(skeleton.currentAnimationName(), "idle");
  EXPECT_EQ(skeleton.queuedCount(), 0);
  EXPECT_THAT(notes, ElementsAre("start idle"));
}

}  // namespace
}  // namespace m3
