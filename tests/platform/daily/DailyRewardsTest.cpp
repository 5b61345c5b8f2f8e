/*
 * Pins the process to one time zone and replaces the clock, then checks local dates and the daily
 * prize built on them. The prize tests follow one path: set the clock, ask which day is open,
 * claim, and compare what the claim left in the listener's list, the stored keys and the log.
 * Wall-clock times become instants through the C library's zone, so the zone guard has to be in
 * place before a time is converted. The calendar tests cover the conversions that the expected UTC
 * texts of the prize tests rest on.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"
#include "platform/daily/DailyRewards.h"
#include "platform/daily/LocalCalendar.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using namespace std::chrono;

// Central European time with its summer time, so dates and midnights are the same on every
// machine. The rule string needs no time-zone database.
class CentralEuropeanTime {
 public:
  CentralEuropeanTime() {
    // Copied into a string because the next setenv may invalidate the pointer that getenv
    // returned. An unset TZ leaves before_ empty, which the destructor needs to know.
    if (const char* zone = std::getenv("TZ")) before_ = zone;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library take up the new TZ at once; localtime_r, for one, need not read the
    // variable again by itself.
    tzset();
  }
  ~CentralEuropeanTime() {
    // An unset variable goes back to unset and not to an empty text, which is a setting of its
    // own.
    if (before_)
      setenv("TZ", before_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A copy would put the old zone back when it dies, in the middle of the other's life.
  CentralEuropeanTime(const CentralEuropeanTime&) = delete;
  CentralEuropeanTime& operator=(const CentralEuropeanTime&) = delete;

 private:
  std::optional<std::string> before_;
};

// Takes only texts that are known to parse, as the optional is dereferenced without a check.
Instant Utc(const char* text) {
  return *ParseInstant(text);
}

// A local date and time; 2026 has its summer time from 29 March to 25 October.
struct Local {
  int month;
  int day;
  // Midday, so a case that gives only a month and a day stays far from both midnights.
  int hour = 12;
  int minute = 0;
};

// Read as a wall clock reads, so a time after a change of the clocks is the one shown.
Instant At(Local when) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so December goes in as 11.
  local.tm_year = 2026 - 1900;
  local.tm_mon = when.month - 1;
  local.tm_mday = when.day;
  local.tm_hour = when.hour;
  local.tm_min = when.minute;
  // Lets mktime find out whether summer time holds. With 0, noon in July would be read as standard
  // time and come out an hour late, at 11:00Z instead of 10:00Z.
  local.tm_isdst = -1;
  return system_clock::from_time_t(std::mktime(&local));
}

class LocalCalendarTest : public ::testing::Test {
  CentralEuropeanTime zone_;
};

TEST_F(LocalCalendarTest, LocalDatesAndMidnightsFollowTheZoneAndItsSummerTime) {
  // Winter time is one hour ahead of UTC, so 22:59:59Z is still 23:59:59 on the 22nd and the next
  // second is the 23rd. In July the offset is two hours and the date turns at 22:00Z.
  EXPECT_EQ(LocalDate(Utc("2026-12-22T22:59:59Z")), sys_days{2026y / December / 22});
  EXPECT_EQ(LocalDate(Utc("2026-12-22T23:00:00Z")), sys_days{2026y / December / 23});
  EXPECT_EQ(LocalDate(Utc("2026-07-01T21:59:59Z")), sys_days{2026y / July / 1});
  EXPECT_EQ(LocalDate(Utc("2026-07-01T22:00:00Z")), sys_days{2026y / July / 2});

  // The same two boundaries the other way round, from a date to the instant it starts.
  EXPECT_EQ(InstantText(StartOfLocalDate(2026y / December / 23)), "2026-12-22T23:00:00Z");
  EXPECT_EQ(InstantText(StartOfLocalDate(2026y / July / 2)), "2026-07-01T22:00:00Z");
  // The day the clocks go forward has 23 hours; the day they go back 25.
  EXPECT_EQ(StartOfLocalDate(2026y / March / 30) - StartOfLocalDate(2026y / March / 29), 23h);
  // Midnight of the 25th is 22:00Z on the 24th, still in summer time; midnight of the 26th is
  // 23:00Z on the 25th, 25 hours later.
  EXPECT_EQ(StartOfLocalDate(2026y / October / 26) - StartOfLocalDate(2026y / October / 25), 25h);
}

TEST_F(LocalCalendarTest, InstantsRoundTripThroughTheirText) {
  // Includes the epoch itself, a leap day, and a date beyond the reach of a 32-bit time_t.
  for (const char* text : {"2026-12-23T01:59:50Z", "1970-01-01T00:00:00Z", "2024-02-29T23:59:59Z",
                           "2100-12-31T12:00:00Z"}) {
    const auto parsed = ParseInstant(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(InstantText(*parsed), text);
  }
  // Fractions of a second are dropped, not rounded up into the next second.
  EXPECT_EQ(InstantText(Utc("2026-12-23T01:59:50Z") + milliseconds{999}), "2026-12-23T01:59:50Z");
}

TEST_F(LocalCalendarTest, AnythingButAnExactInstantTextIsRefused) {
  // Some of these have the right length of 20 characters with a field too short or too long, so a
  // check of the length alone would let them through. A sign in place of a digit is refused too,
  // and so are the years 0026 and 9999, although they are well formed.
  for (const char* text : {"", "yesterday", "2026-12-23", "2026-12-23 01:59:50",
                           "2026-12-23T01:59:50", "2026-12-23T01:59:50+01", "2026-02-30T10:00:00Z",
                           "2025-02-29T10:00:00Z", "2026-13-01T10:00:00Z", "2026-12-23T24:00:00Z",
                           "2026-12-23T10:60:00Z", "2026-12-23T10:00:60Z", "+026-12-23T10:00:00Z",
                           "2026-1-23T10:00:00Z ", "2026-12-23T1:00:000Z", " 2026-12-23T10:00:0Z",
                           "0026-12-23T10:00:00Z", "9999-12-31T23:59:59Z"})
    EXPECT_FALSE(ParseInstant(text)) << '"' << text << '"';
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  DailyRewardsTest() {
    rewards_ = &test_.Create("DailyRewardsPortrait").AddComponent<DailyRewards>();
    // Reads now_ at each call, so SetClock takes effect without telling the component.
    rewards_->clock = [this] { return now_; };
    // Records the days that were really paid out; a refused claim must add nothing here.
    rewards_->onClaimPrize.AddListener([this](int day) { claimed_.push_back(day); });
  }

  DailyRewards& rewards() { return *rewards_; }
  Store& store() { return store_.store(); }
  const LogCapture& log() const { return test_.log(); }
  void SetClock(Local when) { now_ = At(when); }
  // The three keys as text, to show that a refusal leaves them alone.
  std::string Keys() {
    return fmt::format("{} {} {}", store().GetInt("LastReward"),
                       store().GetString("LastRewardTime"), store().GetString("TimedRewardsTime"));
  }

  // The order of these members matters. zone_ comes first because now_ is worked out in its zone,
  // and store_ comes before test_, which is handed a pointer to it and so must also be destroyed
  // first.
  CentralEuropeanTime zone_;
  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed, Services{.store = &store_.store()}};
  DailyRewards* rewards_ = nullptr;
  Instant now_ = At({12, 1});
  std::vector<int> claimed_;
};

struct Attempt {
  Local when;
  int day;  // 0: refused
};

struct StreakCase {
  const char* name;
  std::vector<Attempt> attempts;
};

TEST_F(DailyRewardsTest, EachCalendarDayGivesOneClaimAndTheStreakFollowsTheDays) {
  // The last two cases show that dates count and not hours. From 00:30 to 23:59 on 25 October 24
  // hours and 29 minutes pass, yet the second claim is refused; from 23:30 on 29 March to 00:10 on
  // the 30th only 40 minutes pass, and day 3 opens.
  const StreakCase cases[] = {
      {"first claim", {{{12, 1}, 1}}},
      {"next day", {{{12, 1}, 1}, {{12, 2}, 2}, {{12, 3}, 3}}},
      {"minutes apart across midnight", {{{12, 1, 23, 50}, 1}, {{12, 2, 0, 5}, 2}}},
      {"same day", {{{12, 1, 0, 1}, 1}, {{12, 1, 12}, 0}, {{12, 1, 23, 59}, 0}, {{12, 2}, 2}}},
      {"a day missed", {{{12, 1}, 1}, {{12, 2}, 2}, {{12, 4}, 1}, {{12, 5}, 2}}},
      {"weeks missed", {{{3, 1}, 1}, {{6, 1}, 1}}},
      {"after day 7",
       {{{12, 1}, 1},
        {{12, 2}, 2},
        {{12, 3}, 3},
        {{12, 4}, 4},
        {{12, 5}, 5},
        {{12, 6}, 6},
        {{12, 7}, 7},
        {{12, 8}, 1},
        {{12, 9}, 2}}},
      {"over the 23-hour day", {{{3, 28, 23, 30}, 1}, {{3, 29, 23, 30}, 2}, {{3, 30, 0, 10}, 3}}},
      {"over the 25-hour day", {{{10, 25, 0, 30}, 1}, {{10, 25, 23, 59}, 0}, {{10, 26, 0, 0}, 2}}},
  };
  for (const StreakCase& streak : cases) {
    SCOPED_TRACE(streak.name);
    // The component lives on from case to case, so deleting the three keys has to be enough to
    // make the next claim a first one.
    for (const char* key : {"LastReward", "LastRewardTime", "TimedRewardsTime"})
      store().DeleteKey(key);
    claimed_.clear();
    std::vector<int> expectedEvents;
    for (const Attempt& attempt : streak.attempts) {
      SetClock(attempt.when);
      SCOPED_TRACE(InstantText(now_));
      // Asked before the claim, since a claim that succeeds closes the day.
      EXPECT_EQ(rewards().AvailableDay(), attempt.day);
      EXPECT_EQ(rewards().ClaimPrize(), attempt.day > 0);
      if (attempt.day > 0) expectedEvents.push_back(attempt.day);
    }
    EXPECT_EQ(claimed_, expectedEvents);
  }
}

TEST_F(DailyRewardsTest, ASecondClaimOnTheSameDayIsRefusedWithAReason) {
  SetClock({12, 1, 9});
  ASSERT_TRUE(rewards().ClaimPrize());
  const std::string keys = Keys();
  SetClock({12, 1, 21});
  EXPECT_FALSE(rewards().ClaimPrize());
  EXPECT_TRUE(log().Contains("Daily prize refused: today's prize is already claimed"));
  // A refusal that wrote its own time would show here, as 20:00Z in place of 08:00Z.
  EXPECT_EQ(Keys(), keys);
  EXPECT_EQ(claimed_, std::vector<int>{1});
}

TEST_F(DailyRewardsTest, AClockSetBackClaimsNothingAndLeavesTheStateAsItWas) {
  SetClock({12, 4, 10});
  ASSERT_TRUE(rewards().ClaimPrize());
  SetClock({12, 5, 10});
  ASSERT_TRUE(rewards().ClaimPrize());  // day 2, at 09:00:00Z
  const std::string keys = Keys();

  // Earlier the same day, the day before, a year before: all behind the last claim.
  for (Local back : {Local{12, 5, 9, 59}, Local{12, 4, 18}, Local{1, 5, 10}}) {
    SetClock(back);
    EXPECT_EQ(rewards().AvailableDay(), 0);
    EXPECT_FALSE(rewards().ClaimPrize());
    EXPECT_EQ(Keys(), keys);
  }
  EXPECT_TRUE(log().Contains(
      "Daily prize refused: the clock is behind the last claim (2026-12-05T09:00:00Z)"));
  // Put right again, the streak goes on from where it was.
  SetClock({12, 6, 8});
  // Only 22 hours after the last accepted claim, but on the next local date, so day 3 is open.
  EXPECT_TRUE(rewards().ClaimPrize());
  EXPECT_EQ(claimed_, (std::vector<int>{1, 2, 3}));
}

TEST_F(DailyRewardsTest, AClaimMadeWithTheClockAheadHoldsUntilItsNextDayComes) {
  SetClock({12, 10});  // the clock runs five days ahead
  ASSERT_TRUE(rewards().ClaimPrize());
  for (Local meanwhile : {Local{12, 5}, Local{12, 9}, Local{12, 10, 23, 59}}) {
    SetClock(meanwhile);
    // The 5th and the 9th lie behind the claim, and 23:59 on the 10th is still the day of the
    // claim.
    EXPECT_FALSE(rewards().ClaimPrize());
  }
  SetClock({12, 11, 0, 0});
  // Day 2 and not day 1: the refusals in between did not break the streak.
  EXPECT_EQ(rewards().AvailableDay(), 2);
}

TEST_F(DailyRewardsTest, AMoveWestAfterAClaimStillGivesOneClaimForEachLocalDay) {
  now_ = Utc("2026-12-01T22:30:00Z");  // 23:30 in Paris
  ASSERT_TRUE(rewards().ClaimPrize());
  // New York, where the claim was at 17:30 the same day: past Paris's midnight, not past its own.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  // Needs no undoing here, because zone_ puts back the zone from before the test.
  tzset();
  // 23:59 on 1 December in New York. The opening worked out in Paris, 23:00Z, has passed by now,
  // so the refusal has to come from the claim's date as read in the present zone.
  now_ = Utc("2026-12-02T04:59:00Z");
  EXPECT_FALSE(rewards().ClaimPrize());
  now_ = Utc("2026-12-02T05:00:00Z");
  EXPECT_TRUE(rewards().ClaimPrize());
  EXPECT_EQ(claimed_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, AClaimWritesAndSavesTheKeysThatTheNextStartReads) {
  SetClock({12, 1, 23, 30});
  ASSERT_TRUE(rewards().ClaimPrize());
  SetClock({12, 2, 0, 30});
  ASSERT_TRUE(rewards().ClaimPrize());

  // Reading through a reopened store shows that the claim was saved and not merely held in memory.
  Store& reopened = store_.Reopen();
  EXPECT_EQ(reopened.GetInt("LastReward"), 2);
  // 00:30 CET on the 2nd is 23:30Z on the 1st, so the stored text bears an earlier date than the
  // player's calendar.
  EXPECT_EQ(reopened.GetString("LastRewardTime"), "2026-12-01T23:30:00Z");
  // The next claim opens at local midnight after the claim: 3 December, 00:00 CET.
  EXPECT_EQ(reopened.GetString("TimedRewardsTime"), "2026-12-02T23:00:00Z");
  EXPECT_EQ(rewards().NextClaimTime(), Utc("2026-12-02T23:00:00Z"));
  EXPECT_EQ(rewards().AvailableDay(), 0);
  SetClock({12, 3, 0, 0});
  EXPECT_EQ(rewards().AvailableDay(), 3);
}

TEST_F(DailyRewardsTest, NoKeysAtAllIsAFirstClaimAndNoFault) {
  // Missing and damaged keys both lead to day 1; only the log line tells them apart.
  EXPECT_FALSE(rewards().NextClaimTime());
  EXPECT_EQ(rewards().AvailableDay(), 1);
  EXPECT_FALSE(
      log().Contains("Daily prize: the stored claim is unreadable and counts as never claimed"));
}

struct BadState {
  const char* name;
  std::function<void(Store&)> write;
};

TEST_F(DailyRewardsTest, UnreadableStoredValuesCountAsNeverClaimed) {
  // A readable claim made today, then one key spoilt at a time.
  const auto today = [](Store& store) {
    store.SetInt("LastReward", 3);
    store.SetString("LastRewardTime", "2026-12-01T09:00:00Z");
    store.SetString("TimedRewardsTime", "2026-12-01T23:00:00Z");
  };
  // A key missing beside two good ones counts as damage. The two misplaced openings are valid
  // texts, refused for their distance from the claim at 09:00Z: one is an hour before it, the
  // other 49 hours after, longer than a local day can last.
  const BadState cases[] = {
      {"day as text", [](Store& s) { s.SetString("LastReward", "3"); }},
      {"day 0", [](Store& s) { s.SetInt("LastReward", 0); }},
      {"day 8", [](Store& s) { s.SetInt("LastReward", 8); }},
      {"negative day", [](Store& s) { s.SetInt("LastReward", -1); }},
      {"no day", [](Store& s) { s.DeleteKey("LastReward"); }},
      {"time as a number", [](Store& s) { s.SetFloat("LastRewardTime", 1.5f); }},
      {"time as words", [](Store& s) { s.SetString("LastRewardTime", "this morning"); }},
      {"no time", [](Store& s) { s.DeleteKey("LastRewardTime"); }},
      {"opening unreadable",
       [](Store& s) { s.SetString("TimedRewardsTime", "2026-12-32T00:00:00Z"); }},
      {"no opening", [](Store& s) { s.DeleteKey("TimedRewardsTime"); }},
      {"opening before the claim",
       [](Store& s) { s.SetString("TimedRewardsTime", "2026-12-01T08:00:00Z"); }},
      {"opening days after the claim",
       [](Store& s) { s.SetString("TimedRewardsTime", "2026-12-03T10:00:00Z"); }},
  };
  SetClock({12, 1, 15});
  for (const BadState& bad : cases) {
    SCOPED_TRACE(bad.name);
    today(store());
    ASSERT_EQ(rewards().AvailableDay(), 0);  // readable before it is spoilt
    bad.write(store());
    claimed_.clear();
    // The unspoilt state gave 0 at this same time, so a 1 can only come from the claim being
    // thrown out.
    EXPECT_EQ(rewards().AvailableDay(), 1);
    EXPECT_FALSE(rewards().NextClaimTime());
    // Counted right before the claim, so the one extra line belongs to ClaimPrize, whatever the
    // two queries above have logged.
    const int unreadableBefore =
        log().Count("Daily prize: the stored claim is unreadable and counts as never claimed");
    EXPECT_TRUE(rewards().ClaimPrize());
    EXPECT_EQ(claimed_, std::vector<int>{1});
    EXPECT_EQ(
        log().Count("Daily prize: the stored claim is unreadable and counts as never claimed"),
        unreadableBefore + 1);
    // The claim writes a clean state over the spoilt one.
    EXPECT_EQ(Keys(), "1 2026-12-01T14:00:00Z 2026-12-01T23:00:00Z");
    EXPECT_EQ(rewards().AvailableDay(), 0);
  }
}

TEST_F(DailyRewardsTest, EachDaysRewardCanBeLookedUpAndOtherDaysHaveNone) {
  // Days count from 1 and the array from 0. Each day gets its own unit and count, such as Unit3
  // and 30, so a lookup one place off would show.
  for (int day = 1; day <= DailyRewards::kDays; ++day)
    rewards().rewards[static_cast<size_t>(day - 1)] = {fmt::format("Unit{}", day), day * 10};
  for (int day = 1; day <= DailyRewards::kDays; ++day) {
    EXPECT_EQ(rewards().GetReward(day).unit, fmt::format("Unit{}", day));
    EXPECT_EQ(rewards().GetReward(day).count, day * 10);
  }
  // Days outside 1 to 7 give an empty reward; 0 and 8 are the nearest on either side.
  for (int day : {-1, 0, 8, 100}) {
    EXPECT_EQ(rewards().GetReward(day).unit, "") << day;
    EXPECT_EQ(rewards().GetReward(day).count, 0) << day;
  }
}

TEST_F(DailyRewardsTest, TheComponentIsTheInstanceWhileItLives) {
  EXPECT_EQ(DailyRewards::Instance.get(), &rewards());
  test_.world().Destroy(&rewards().gameObject());
  // Instance is read after a frame has run, by when the destroyed component must have given it up.
  test_.RunFrames(1);
  EXPECT_FALSE(DailyRewards::Instance);
}

}  // namespace
}  // namespace m3
