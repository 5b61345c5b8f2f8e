/*
 * Checks how a local date-time text is read back and how a lives counter refills lives from a
 * countdown, both frame by frame and for time spent away. Launch builds the controller and the
 * counter, Counting gives them a known starting point, then frames or AwayFor move time on, and
 * the lives, countdown and label text are compared. Two clocks are in play, the runtime's frame
 * time and the local clock read from `now`, and a test can move either alone. Lives, countdown and
 * exit time are static on InitScript, so they carry over between the passes of a loop until they
 * are set again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/ui/Label.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "progress/LocalDateTime.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(LocalDateTimeTest, ReadsBackTheMomentItsTextNames) {
  // In UTC these are the epoch, the leap day of 2024, the last second of 2026 and the start of
  // 2100. Only the round trip is compared, because the local text itself depends on the machine's
  // time zone.
  for (const std::time_t moment : {std::time_t{0}, std::time_t{1'709'164'800},
                                   std::time_t{1'798'761'599}, std::time_t{4'102'444'800}}) {
    const system_clock::time_point when = system_clock::from_time_t(moment);
    EXPECT_EQ(ParseLocalDateTime(LocalDateTimeText(when)), when) << LocalDateTimeText(when);
  }
  // Across a leap day and a year's end, away from the clock changes.
  struct Gap {
    const char* from;
    const char* to;
    long long span;
  };
  // From 23:59:59 on 28 February 2028 there is 1 s to midnight plus the whole 29th, 86,400 s,
  // which makes 86,401. A parser that missed the leap day would give 1.
  for (const Gap& gap : {Gap{"2028-02-28 23:59:59", "2028-03-01 00:00:00", 86'401},
                         Gap{"2026-12-31 23:00:00", "2027-01-01 00:00:00", 3'600}}) {
    const auto from = ParseLocalDateTime(gap.from);
    const auto to = ParseLocalDateTime(gap.to);
    ASSERT_TRUE(from && to) << gap.from;
    EXPECT_EQ(std::chrono::duration_cast<seconds>(*to - *from).count(), gap.span) << gap.from;
  }
}

// The form must match to the character: a space at either end, a date alone or a sign in place of
// a digit is refused. Fields are also checked against the calendar, so 29 February fails in 2026,
// which is no leap year, and hour 24 or second 60 is not carried over into the next unit.
TEST(LocalDateTimeTest, RefusesAnyOtherFormAndDatesThatDoNotExist) {
  for (const char* text :
       {"", "2026-03-04", "2026-03-04 05:06:07 ", " 2026-03-04 05:06:07", "12/22/2026 20:15:00",
        "2026-03-04T05:06:07", "2026-03-04 05:06:0x", "+026-03-04 05:06:07", "2026-02-29 10:00:00",
        "2026-04-31 10:00:00", "2026-13-01 00:00:00", "2026-00-10 00:00:00", "2026-03-04 24:00:00",
        "2026-03-04 05:60:00", "2026-03-04 05:06:60"})
    EXPECT_EQ(ParseLocalDateTime(text), std::nullopt) << '"' << text << '"';
}

// With 64 frames to the second, countdowns can be stepped to whole seconds without rounding drift,
// which the tests that count single frames rely on.
constexpr double kFrame = 1.0 / 64;  // exact in binary

// A progress controller on a fresh store (so it starts with full lives) whose clock the test
// moves, and a "Lifes" label carrying the counter.
class LIFESAddCounterTest : public ::testing::Test {
 protected:
  LIFESAddCounterTest() { t().runtime().SetFrameDelta(kFrame); }

  test::TestWorld& t() { return board.test(); }
  World& world() { return board.world(); }
  const std::string& Shown() const { return label->text; }
  static float Countdown() { return InitScript::RestLifeTimer; }

  void Launch(const std::function<void(InitScript&)>& configure = {}) {
    progress = &t().Create("InitScript").AddComponent<InitScript>();
    // The lambda reads the fixture's `now` at each call, so a test moves the local clock just by
    // changing that member.
    progress->localClock = [this] { return now; };
    // Settings are changed here, before the counter is added and before the first frame, so the
    // counter starts out with the configured interval.
    if (configure) configure(*progress);
    GameObject& object = t().Create("Lifes");
    label = &object.AddComponent<Label>();
    counter = &object.AddComponent<LIFESAddCounter>();
    t().RunFrames(1);
  }

  // Lives below the cap and the countdown running on frame time from `countdown`.
  void Counting(int lives, float countdown) {
    InitScript::lifes(lives);
    // This frame lets the counter notice the missing life and start its timer. The countdown is
    // written only afterwards, so the frame's own 1/64 s is not taken off it.
    t().RunFrames(1);
    ASSERT_TRUE(counter->startTimer);
    InitScript::RestLifeTimer = countdown;
  }

  // A frame of no length: the label shows the countdown as the last step left it.
  void ShowNow() {
    t().runtime().SetFrameDelta(0);
    t().RunFrames(1);
    t().runtime().SetFrameDelta(kFrame);
  }

  // The app in the background while the local clock moves on (or back).
  void AwayFor(long long away) {
    // The clock has to move between the two pause calls, since the time credited is what passed
    // from leaving to coming back. ShowNow then lets the counter act on it without taking frame
    // time off, so results can be compared as whole seconds.
    world().SendApplicationPause(true);
    now += seconds(away);
    world().SendApplicationPause(false);
    ShowNow();
  }

  test::TestBoard board;
  system_clock::time_point now = system_clock::from_time_t(1'772'600'767);
  InitScript* progress = nullptr;
  Label* label = nullptr;
  LIFESAddCounter* counter = nullptr;
};

TEST_F(LIFESAddCounterTest, TimeInTheBackgroundIsCreditedOnTheFirstFrameBack) {
  Launch();
  ASSERT_FLOAT_EQ(counter->TotalTimeForRestLife, 960);
  ASSERT_FLOAT_EQ(Countdown(), 960);
  // With 2 lives three are missing, worth 3 × 960 = 2880 s. Away for 2000 s or exactly 2880 s, the
  // player gets one life and a fresh 960 s countdown; only at 2881 s, past that total, are the
  // lives filled to 5 and the countdown set to 0.
  struct Case {
    int lives;
    float countdown;
    long long away;
    int lives_after;
    float countdown_after;
    const char* text;
  };
  // Cap 5, 960 s a life.
  for (const Case& c : {
           Case{4, 300, 0, 4, 300, "05:00"},
           Case{4, 300, 200, 4, 100, "01:40"},
           Case{4, 300, 299, 5, 960, "   Full"},  // the countdown reaches 1 s
           Case{2, 300, 2000, 3, 960, "16:00"},   // one life at most, whatever the remainder
           Case{2, 300, 2880, 3, 960, "16:00"},   // exactly the three missing intervals
           Case{2, 300, 2881, 5, 0, "   Full"},
           Case{2, 300, 3000, 5, 0, "   Full"},
       }) {
    SCOPED_TRACE(c.away);
    Counting(c.lives, c.countdown);
    AwayFor(c.away);
    EXPECT_EQ(InitScript::lifes(), c.lives_after);
    // The life count must also reach the store, not just the running game.
    EXPECT_EQ(world().store().GetInt("Lifes"), c.lives_after);
    EXPECT_FLOAT_EQ(Countdown(), c.countdown_after);
    EXPECT_EQ(Shown(), c.text);
  }
}

TEST_F(LIFESAddCounterTest, ALifeComesOnTheFrameTheCountdownReachesOneSecondSoZeroIsNeverShown) {
  Launch();
  for (const auto& [lives, after] : {std::pair{3, "16:00"}, std::pair{4, "   Full"}}) {
    SCOPED_TRACE(lives);
    Counting(lives, 2.0f);
    // 64 frames of 1/64 s bring 2.0 to exactly 1.0.
    for (int frame = 1; frame < 64; ++frame) {
      t().RunFrames(1);
      ASSERT_EQ(InitScript::lifes(), lives) << frame;
      ASSERT_EQ(Shown(), "00:01") << frame;
    }
    // After 63 frames the countdown stood at 2 - 63/64, about 1.016, still shown as 00:01. This
    // 64th frame brings it to 1.0 and grants the life: 3 lives become 4 with a new 16:00, while 4
    // become 5 and the label reads Full.
    t().RunFrames(1);
    EXPECT_EQ(InitScript::lifes(), lives + 1);
    EXPECT_EQ(Shown(), after);
  }
}

TEST_F(LIFESAddCounterTest, AtTheCapTheCountdownRunsOutWithoutALifeAndStartsOver) {
  Launch();
  Counting(4, 3.0f);
  InitScript::lifes(5);  // say, bought in the shop
  // 192 frames of 1/64 s take the countdown from 3 to exactly 0, passing the 1 s mark without a
  // sixth life. The next frame starts again from 960 and takes its own 1/64 s off.
  t().RunFrames(3 * 64);
  EXPECT_EQ(InitScript::lifes(), 5);
  EXPECT_EQ(Shown(), "   Full");
  EXPECT_FLOAT_EQ(Countdown(), 0);
  t().RunFrames(1);
  EXPECT_FLOAT_EQ(Countdown(), 960 - kFrame);

  InitScript::lifes(4);
  t().RunFrames(1);
  EXPECT_EQ(InitScript::lifes(), 4);
  EXPECT_EQ(Shown(), "15:59");
}

TEST_F(LIFESAddCounterTest, ALifeLostInFrontOfAFullCounterWaitsAWholeInterval) {
  Launch();
  // An exit a day ago, as a start with full lives reads it.
  InitScript::DateOfExit = LocalDateTimeText(now - std::chrono::hours(24));
  t().RunFrames(1);
  now += std::chrono::minutes(10);
  t().RunFrames(1);
  // Neither the day-old exit time nor the ten minutes spent at full lives may count towards this
  // life, so the countdown has to start at the full 960 s.
  InitScript::lifes(4);
  ShowNow();
  EXPECT_EQ(InitScript::lifes(), 4);
  EXPECT_FLOAT_EQ(Countdown(), 960);
  EXPECT_EQ(Shown(), "16:00");
}

TEST_F(LIFESAddCounterTest, TheLabelShowsHoursOnlyWhenTheIntervalSettingHasThem) {
  struct Case {
    float hours, minutes, secs;
    float countdown;
    const char* text;
  };
  // The hours setting picks the format, not the time left: 6000 s without hours shows as 100:00,
  // while 960 s with an hour set shows as 00:16:00. Fractions are dropped, so 3725.5 s reads
  // 01:02:05.
  for (const Case& c : {Case{0, 15, 60, 959.99f, "15:59"}, Case{0, 15, 60, 6000, "100:00"},
                        Case{1, 0, 0, 960, "00:16:00"}, Case{1, 30, 5, 3725.5f, "01:02:05"}}) {
    SCOPED_TRACE(c.text);
    Launch([&c](InitScript& script) {
      script.TotalTimeForRestLifeHours = c.hours;
      script.TotalTimeForRestLifeMin = c.minutes;
      script.TotalTimeForRestLifeSec = c.secs;
    });
    EXPECT_FLOAT_EQ(counter->TotalTimeForRestLife, c.hours * 3600 + c.minutes * 60 + c.secs);
    Counting(3, c.countdown);
    ShowNow();
    EXPECT_EQ(Shown(), c.text);
    // Both objects go, and a frame runs, before the next pass launches a new pair with other
    // settings.
    world().Destroy(&progress->gameObject());
    world().Destroy(&counter->gameObject());
    t().RunFrames(1);
  }
}

TEST_F(LIFESAddCounterTest, LivesComeBackInRealTimeWhileTheLevelIsPaused) {
  Launch();
  Counting(4, 300);
  // Time scale 0 stops scaled time, yet ten seconds of frames must still take the countdown from
  // 300 to 290.
  world().SetTimeScale(0);
  t().RunFor(10);
  EXPECT_FLOAT_EQ(Countdown(), 290);
  EXPECT_EQ(Shown(), "04:50");
}

TEST_F(LIFESAddCounterTest, AHiddenCounterMarksTheExitTimeAndGoesOnWithFrameTimeWhenShownAgain) {
  Launch();
  // Destroying comes second because it ends the counter that the first pass still needs.
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    Counting(4, 300);
    now += seconds(60);
    const std::string left = LocalDateTimeText(now);
    if (destroy) {
      world().Destroy(&counter->gameObject());
      t().RunFrames(1);
      EXPECT_EQ(InitScript::DateOfExit, left);
      // The counter is gone by now, so the steps below must not use its pointer.
      continue;
    }
    counter->gameObject().SetActive(false);
    EXPECT_EQ(InitScript::DateOfExit, left);
    now += seconds(100);
    counter->gameObject().SetActive(true);
    ShowNow();
    // The countdown was running, so the hidden time is not credited.
    EXPECT_FLOAT_EQ(Countdown(), 300);
    EXPECT_EQ(InitScript::lifes(), 4);
  }
}

TEST_F(LIFESAddCounterTest, AnExitTimeThatIsMissingOrUnreadableCountsFromNow) {
  Launch();
  // An empty text and the year 1 date both pass for no exit time and log nothing. The unreadable
  // text comes last, so the earlier passes can expect its message to be absent.
  for (const auto& [stored, logged] :
       {std::pair{"", false}, std::pair{"0001-01-01 00:00:00", false},
        std::pair{"12/22/2026 20:15:00", true}}) {
    SCOPED_TRACE(stored);
    Counting(4, 300);
    world().SendApplicationPause(true);
    now += seconds(200);
    // Written after the pause begins, so that it replaces whatever exit time leaving the app has
    // set.
    InitScript::DateOfExit = stored;
    world().SendApplicationPause(false);
    ShowNow();
    EXPECT_FLOAT_EQ(Countdown(), 300);
    EXPECT_EQ(Shown(), "05:00");
    EXPECT_EQ(InitScript::DateOfExit, LocalDateTimeText(now));
    EXPECT_EQ(t().log().Contains(
                  "Lives: unreadable DateOfExit \"12/22/2026 20:15:00\", counting from now"),
              logged);
    // And it goes on counting.
    t().RunFor(1);
    EXPECT_FLOAT_EQ(Countdown(), 299);
  }
}

TEST_F(LIFESAddCounterTest, AClockSetBackAddsTimeButNeverMoreThanOneInterval) {
  Launch();
  // Going back 100 s adds to the countdown, 300 + 100 = 400, shown as 06:40. Going back an hour
  // would make 3900, which is held at the interval of 960.
  for (const auto& [back, after, text] :
       {std::tuple{100LL, 400.0f, "06:40"}, std::tuple{3600LL, 960.0f, "16:00"}}) {
    SCOPED_TRACE(back);
    Counting(4, 300);
    AwayFor(-back);
    EXPECT_FLOAT_EQ(Countdown(), after);
    EXPECT_EQ(InitScript::lifes(), 4);
    EXPECT_EQ(Shown(), text);
  }
}

}  // namespace
}  // namespace m3
