/*
 * Drives an AnalyticsIntegration component with a RecordingAnalytics behind it and reads back the
 * events it recorded. The fixture builds a world over a fresh store, adds one sender and runs a
 * frame. A parameterised table then checks name, keys and log line per operation, while the plain
 * tests cover the level, the time stamp, the stored on/off setting and the rule that only one
 * sender lives. The static `instance` outlives each world, so it has to be cleared between senders
 * that are meant to be independent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analytics/AnalyticsIntegration.h"
#include "backend/headless/RecordingAnalytics.h"
#include "platform/Store.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

class AnalyticsIntegrationTest : public ::testing::Test {
 protected:
  // The frame run here means that a test's first event comes from a sender that has already been
  // through one update of the world.
  AnalyticsIntegrationTest()
      : world_(test::TestWorld::kSeed, {.store = &store_.store(), .analytics = &analytics_}) {
    sender_ = &world_.Create("Analytics").AddComponent<AnalyticsIntegration>();
    world_.RunFrames(1);
  }
  // Left set, the pointer would make the next test's sender a later one, and a later sender
  // destroys itself. The body runs before the members are destroyed, so the world still exists at
  // this point.
  ~AnalyticsIntegrationTest() override { AnalyticsIntegration::instance = nullptr; }

  // Declaration order matters: world_ is given pointers to store_ and analytics_, so both must be
  // built before it and destroyed after it.
  test::FreshStore store_;
  RecordingAnalytics analytics_;
  test::TestWorld world_;
  // Owned by world_ through its game object; the fixture only borrows it.
  AnalyticsIntegration* sender_ = nullptr;
};

// One row of the table: `send` makes the call, the rest is what must come out. `operation` is kept
// apart from `eventName` because they can differ: BoosteAdShowing sends "BoosterAd".
struct EventCase {
  const char* operation;
  std::function<void(AnalyticsIntegration&)> send;
  const char* eventName;
  AnalyticsKeys keys;
  const char* logLine;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages by its
// operation instead of dumping the struct's bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
  *out << c.operation;
}

class AnalyticsEventTest : public AnalyticsIntegrationTest,
                           public ::testing::WithParamInterface<EventCase> {};

// The size is asserted, not expected, because the next line indexes the first event and must not
// run on an empty list.
TEST_P(AnalyticsEventTest, SendsItsNameKeysInOrderAndLogLine) {
  const EventCase& c = GetParam();
  c.send(*sender_);
  ASSERT_EQ(analytics_.events().size(), 1u);
  const AnalyticsEvent& event = analytics_.events()[0];
  EXPECT_EQ(event.name, c.eventName);
  EXPECT_EQ(event.keys, c.keys);
  EXPECT_EQ(world_.log().Count(c.logLine), 1);
}

// Test names are taken from `operation`, so these must be unique and valid as identifiers; that is
// why the second LevelComplete row has a name of its own. The int64_t and std::string wrappers fix
// the type a value is expected to be stored as, not just its text.
INSTANTIATE_TEST_SUITE_P(
    TheSeven, AnalyticsEventTest,
    ::testing::Values(
        EventCase{"LevelComplete",
                  [](auto& s) { s.LevelComplete(7, 4200); },
                  "LevelComplete",
                  {{"number", int64_t{7}}, {"score", int64_t{4200}}},
                  "AN - Levelcomplete"},
        EventCase{"LevelFailed",
                  [](auto& s) { s.LevelFailed(3, 150); },
                  "LevelFailed",
                  {{"number", int64_t{3}}, {"score", int64_t{150}}},
                  "AN - LevelFailed"},
        EventCase{"BoosteAdShowing",
                  [](auto& s) { s.BoosteAdShowing(2, "admob"); },
                  "BoosterAd",
                  {{"coins", int64_t{2}}, {"adType", std::string("admob")}},
                  "AN - BoosteAdShowing"},
        EventCase{"RewardAdshowing",
                  [](auto& s) { s.RewardAdshowing("fb"); },
                  "RewardAd",
                  {{"adType", std::string("fb")}},
                  "AN - RewardAdshowing"},
        EventCase{"AfterLevelAd",
                  [](auto& s) { s.AfterLevelAd("admob"); },
                  "AfterLevelAd",
                  {{"adType", std::string("admob")}},
                  "AN - LevelCompleteAd"},
        EventCase{"BeforeLevelAd",
                  [](auto& s) { s.BeforeLevelAd("fb"); },
                  "BeforeLevelAd",
                  {{"adType", std::string("fb")}},
                  "AN - BeforeLevelAd"},
        EventCase{"RateUS",
                  [](auto& s) { s.RateUS("12"); },
                  "RateUs",
                  {{"AtLevel", std::string("12")}},
                  "AN - RateUS"},
        EventCase{"LevelCompleteWithFigures",
                  [](auto& s) {
                    // The figures add three keys after the score; event name and log line stay
                    // those of the two-argument call.
                    s.LevelComplete(7, 4200, {.stars = 2, .movesUsed = 18, .boostsUsed = 1});
                  },
                  "LevelComplete",
                  {{"number", int64_t{7}},
                   {"score", int64_t{4200}},
                   {"stars", int64_t{2}},
                   {"movesUsed", int64_t{18}},
                   {"boostsUsed", int64_t{1}}},
                  "AN - Levelcomplete"},
        EventCase{
            "RewardGranted",
            [](auto& s) { s.RewardGranted(AnalyticsReward::goOn, 5, AnalyticsNetwork::fb, 4); },
            "RewardGranted",
            {{"what", std::string("go-on")},
             {"amount", int64_t{5}},
             {"network", std::string("fb")}},
            "AN - RewardGranted"},
        EventCase{
            "AdShown",
            [](auto& s) { s.AdShown(AnalyticsAd::native, AnalyticsNetwork::admob, std::nullopt); },
            "AdShown",
            {{"kind", std::string("native")}, {"network", std::string("admob")}},
            "AN - AdShown"}),
    [](const auto& info) { return std::string(info.param.operation); });

// Traced: RateUS with no open level gives none, since its "5" is only a key; AfterLevelAd takes
// the open 9; AdShown is given 4, which beats the open 9; LevelFailed counts under its own number,
// 11.
TEST_F(AnalyticsIntegrationTest, CountsEachEventUnderTheGivenLevelElseTheOpenOne) {
  std::optional<int> open;
  // The lambda holds `open` by reference, so the later assignment of 9 reaches the sender without
  // setting the callback again.
  sender_->currentLevel = [&open] { return open; };
  sender_->RateUS("5");  // on the map: no level
  open = 9;
  sender_->AfterLevelAd("admob");
  sender_->AdShown(AnalyticsAd::banner, AnalyticsNetwork::fb, 4);
  sender_->LevelFailed(11, 0);
  ASSERT_EQ(analytics_.events().size(), 4u);
  EXPECT_EQ(analytics_.events()[0].level, std::nullopt);
  EXPECT_EQ(analytics_.events()[1].level, 9);
  EXPECT_EQ(analytics_.events()[2].level, 4);
  EXPECT_EQ(analytics_.events()[3].level, 11);
}

TEST_F(AnalyticsIntegrationTest, StampsEventsWithTheGamesClock) {
  world_.RunFor(2.5);
  sender_->LevelStart(1);
  ASSERT_EQ(analytics_.events().size(), 1u);
  EXPECT_DOUBLE_EQ(analytics_.events()[0].time, world_.world().time().unscaledTime);
  EXPECT_GT(analytics_.events()[0].time, 2.4);
}

TEST_F(AnalyticsIntegrationTest, TurnedOffItSendsNothingAndTheNextStartKeepsItOff) {
  sender_->SetEnabled(false);
  sender_->LevelComplete(1, 100);
  sender_->RateUS("1");
  EXPECT_TRUE(analytics_.events().empty());
  // Reading through a reopened store shows the setting was written out. The default of -1 tells a
  // key that is absent from a stored 0.
  EXPECT_EQ(store_.Reopen().GetInt(AnalyticsIntegration::kOnKey, -1), 0);
  sender_->SetEnabled(true);
  sender_->LevelComplete(1, 100);
  // One event, not three: the two calls made while off were dropped, not held back for later.
  EXPECT_EQ(analytics_.events().size(), 1u);
}

TEST(AnalyticsSettingTest, ASenderStartsFromTheStoredSetting) {
  for (const bool on : {false, true}) {
    test::FreshStore store;
    // The setting has to be in the store before the sender is created, as it is the starting state
    // that is tested.
    store.store().SetInt(AnalyticsIntegration::kOnKey, on ? 1 : 0);
    RecordingAnalytics analytics;
    test::TestWorld world(test::TestWorld::kSeed,
                          {.store = &store.store(), .analytics = &analytics});
    auto& sender = world.Create("Analytics").AddComponent<AnalyticsIntegration>();
    world.RunFrames(1);
    sender.LevelStart(2);
    EXPECT_EQ(analytics.events().size(), on ? 1u : 0u) << on;
    // This test has no fixture to do it: without the reset, the second pass would create its
    // sender while the first was still registered.
    AnalyticsIntegration::instance = nullptr;
  }
}

TEST_F(AnalyticsIntegrationTest, ALaterSenderDestroysItselfAndTheFirstStaysAcrossSceneLoads) {
  EXPECT_EQ(AnalyticsIntegration::instance.get(), sender_);
  GameObject& second = world_.Create("Analytics");
  second.AddComponent<AnalyticsIntegration>();
  // The id is copied now because `second` may refer to a destroyed object after the frame.
  const ObjectId secondId = second.id();
  world_.RunFrames(1);
  EXPECT_FALSE(world_.world().IsAlive(secondId));
  EXPECT_EQ(AnalyticsIntegration::instance.get(), sender_);

  // The scene's builder is empty, so a sender found after the load must be the first one and
  // cannot have been created by the scene.
  world_.world().RegisterScene("next", [](World&) {});
  world_.world().LoadScene("next");
  world_.RunFrames(1);
  EXPECT_EQ(AnalyticsIntegration::instance.get(), sender_);
}

}  // namespace
}  // namespace m3
