/*
 * Checks when the daily prize window appears, what it marks and what a claim leaves in the store.
 * The window consults its clock and the store when a frame runs or when its root object is
 * switched on, so the tests set now_ or the stored keys first and then do one of the two. Hiding
 * shows on the Canvas child, while the root DailyRewardsPortrait is what a test switches to show
 * the window again.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/daily/DailyRewards.h"
#include "platform/daily/LocalCalendar.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRaycast.h"
#include "scene/DailyRewardsWindow.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using namespace std::chrono;

// Midday of a December day: on that local date whatever the machine's time zone.
Instant Noon(int day) {
  return StartOfLocalDate(sys_days{2026y / December / day}) + 12h;
}

class DailyRewardsWindowTest : public ::testing::Test {
 protected:
  DailyRewardsWindowTest() {
    test_.Create("EventSystem").AddComponent<EventSystem>();
    rewards_ = &BuildDailyRewardsWindow(world(), test::PaintedArt());
    // The clock reads now_ at each call, so a test moves time by assigning to it. The listener
    // records the days in the order they are claimed.
    rewards_->clock = [this] { return now_; };
    rewards_->onClaimPrize.AddListener([this](int day) { claimed_.push_back(day); });
  }

  World& world() { return test_.world(); }
  Store& store() { return store_.store(); }
  GameObject* Window() { return FindChildOf(world(), "DailyRewardsPortrait", "Canvas"); }
  bool WindowShown() { return IsShown(Window()); }
  GameObject* Part(const std::string& path) {
    return FindChildOf(world(), "DailyRewardsPortrait", fmt::format("Canvas/Panel/{}", path));
  }
  // The days whose cell shows the mark at `mark` ("Today" or "Won"), as "1 2 ...".
  std::string Marked(const char* mark) {
    std::string days;
    for (int day = 1; day <= DailyRewards::kDays; ++day) {
      GameObject* marker = Part(fmt::format("Day{}/{}", day, mark));
      // ASSERT_NE would not compile here, as it returns without a value; the null check below
      // skips the missing cell instead.
      EXPECT_NE(marker, nullptr);
      if (!marker || !marker->activeSelf()) continue;
      if (!days.empty()) days += ' ';
      days += std::to_string(day);
    }
    return days;
  }
  // Taps the place where the button stands instead of calling its handler. A failed ASSERT leaves
  // only Press, and the test goes on.
  void Press(const char* button) {
    GameObject* object = Part(button);
    ASSERT_TRUE(IsShown(object)) << button;
    test_.Tap(object->transform().position());
  }

  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed, Services{.store = &store_.store()}};
  DailyRewards* rewards_ = nullptr;
  Instant now_ = Noon(1);
  std::vector<int> claimed_;
};

TEST_F(DailyRewardsWindowTest, ShowsWhenAPrizeIsDueAndHidesAfterTheClaim) {
  ASSERT_NE(Window(), nullptr);
  EXPECT_FALSE(WindowShown());  // hidden until it has looked
  test_.RunFrames(1);
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(Marked("Today"), "1");
  EXPECT_EQ(Marked("Won"), "");

  Press("Claim");
  EXPECT_EQ(claimed_, std::vector<int>{1});
  EXPECT_EQ(store().GetInt("LastReward"), 1);
  EXPECT_FALSE(WindowShown());
  test_.RunFrames(3);
  EXPECT_FALSE(WindowShown());
  // Shown again the same day: nothing is due.
  GameObject* root = world().Find("DailyRewardsPortrait");
  ASSERT_NE(root, nullptr);
  // Switching the root off and on makes the window look again at once, with no frame run before
  // the check.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(WindowShown());
}

TEST_F(DailyRewardsWindowTest, ComesBackByItselfWhenTheNextDayBegins) {
  test_.RunFrames(1);
  Press("Claim");
  // One second before midnight the window is still hidden. The second added below lands exactly on
  // the start of December 2, which already counts as the new day.
  now_ = StartOfLocalDate(sys_days{2026y / December / 2}) - 1s;
  test_.RunFrames(2);
  EXPECT_FALSE(WindowShown());
  now_ += 1s;
  test_.RunFrames(1);
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(Marked("Today"), "2");
  EXPECT_EQ(Marked("Won"), "1");
  Press("Claim");
  EXPECT_EQ(claimed_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsWindowTest, StaysHiddenWhenTodaysPrizeIsTakenAndShowsTheStreakWhenDue) {
  // Four prizes are taken, the last an hour ago, and the next is due at the start of December 2.
  // On that day 4 + 1 makes day 5 today's, with 1 to 4 marked as won.
  store().SetInt("LastReward", 4);
  store().SetString("LastRewardTime", InstantText(Noon(1) - 1h));
  store().SetString("TimedRewardsTime", InstantText(StartOfLocalDate(2026y / December / 2)));
  test_.RunFrames(2);
  EXPECT_FALSE(WindowShown());

  now_ = Noon(2);
  test_.RunFrames(1);
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(Marked("Today"), "5");
  EXPECT_EQ(Marked("Won"), "1 2 3 4");
}

TEST_F(DailyRewardsWindowTest, ClosingKeepsThePrizeForTheNextTimeTheWindowIsShown) {
  test_.RunFrames(1);
  Press("Close");
  EXPECT_FALSE(WindowShown());
  // Closing leaves LastReward unset, so day 1 is still on offer when the root is switched on
  // again.
  EXPECT_FALSE(store().HasKey("LastReward"));
  EXPECT_TRUE(claimed_.empty());
  test_.RunFrames(3);
  EXPECT_FALSE(WindowShown());

  GameObject* root = world().Find("DailyRewardsPortrait");
  ASSERT_NE(root, nullptr);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(Marked("Today"), "1");
}

TEST_F(DailyRewardsWindowTest, EachDayOffersThePrizeTheGameGrantsForIt) {
  struct Day {
    const char* unit;
    const char* caption;
  };
  // Row day - 1 belongs to `day`, so there must be a row for each day up to kDays. The unit is the
  // identifier in the reward, the caption the text on the cell.
  const Day days[] = {{"Coins", "1 coin"},
                      {"Gems", "1 gem"},
                      {"Bomb", "Bomb"},
                      {"Hand", "Hand"},
                      {"Colorful_bomb", "Colour bomb"},
                      {"Random_color", "Random colour"},
                      {"ExtraMoves", "Extra moves"}};
  for (int day = 1; day <= DailyRewards::kDays; ++day) {
    SCOPED_TRACE(day);
    const Day& expected = days[day - 1];
    EXPECT_EQ(rewards_->GetReward(day).unit, expected.unit);
    EXPECT_EQ(rewards_->GetReward(day).count, 1);
    GameObject* caption = Part(fmt::format("Day{}/Prize", day));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Label>()->text, expected.caption);
    GameObject* icon = Part(fmt::format("Day{}/Icon", day));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetComponent<UiImage>()->sprite) << "no art for day " << day;
  }
}

TEST_F(DailyRewardsWindowTest, WhileShownItTakesTapsMeantForTheMapUnderIt) {
  const Vector2 corner{10, 10};  // far from the panel
  // Before the first frame the window is built but hidden, and must catch nothing.
  EXPECT_EQ(RaycastUi(world(), corner), nullptr);
  test_.RunFrames(1);
  const Graphic* hit = RaycastUi(world(), corner);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "Shade");
}

}  // namespace
}  // namespace m3
