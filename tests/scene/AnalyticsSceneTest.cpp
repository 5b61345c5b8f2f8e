/*
 * Plays the game scene with a recorder as its analytics service and checks which events arrive and
 * what they carry. The tests change the level's state, press buttons or call AnalyticsIntegration,
 * then read the events from analytics_. A status change reports at once, so no frames are run
 * between it and the check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analytics/AnalyticsIntegration.h"
#include "backend/headless/RecordingAnalytics.h"
#include "backend/headless/ScriptedPurchases.h"
#include "menus/GUIEvents.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "progress/PurchaseLedger.h"
#include "support/TestGameScene.h"

namespace m3 {
namespace {

// The game scene reporting to a recording analytics service.
class AnalyticsSceneTest : public ::testing::Test {
 protected:
  // The store is filled before the scene is built from it, and the recorder is in place before the
  // first frame. The world's other services are copied and handed back unchanged.
  void SetUp() override {
    store_.store().SetInt("Lauched", 1);
    store_.store().SetInt("Lifes", 3);
    scene_.emplace(store_.store());
    Services services = world().services();
    services.analytics = &analytics_;
    world().SetServices(services);
    scene_->test().RunFrames(1);
  }
  World& world() { return scene_->world(); }
  LevelManager& level() { return scene_->level(); }

  // Members are destroyed in reverse order, so the scene goes first, while the store and the
  // recorder it uses still exist.
  test::FreshStore store_;
  RecordingAnalytics analytics_;
  std::optional<test::TestGameScene> scene_;
};

TEST_F(AnalyticsSceneTest, ALevelReportsItsStartAndItsResultWithTheAttemptsFigures) {
  ASSERT_TRUE(scene_->PlayLevel());
  ASSERT_EQ(analytics_.Named("LevelStart").size(), 1u);
  EXPECT_EQ(analytics_.Named("LevelStart")[0].level, 4);
  level().moveID = 6;
  level().stars = 1;
  GoalState::Score = 150;
  level().gameStatus(GameState::GameOver);
  const auto failed = analytics_.Named("LevelFailed");
  ASSERT_EQ(failed.size(), 1u);
  // The comparison covers types as well: the level number is an int64_t here, while the rate
  // prompt reports its level as text.
  EXPECT_EQ(failed[0].keys, (AnalyticsKeys{{"number", int64_t{4}},
                                           {"score", int64_t{150}},
                                           {"stars", int64_t{1}},
                                           {"movesUsed", int64_t{6}},
                                           {"boostsUsed", int64_t{0}}}));
  EXPECT_TRUE(analytics_.Named("LevelComplete").empty());
}

TEST_F(AnalyticsSceneTest, EventsCountUnderTheOpenLevelAndNoneOnTheMap) {
  AnalyticsIntegration* sender = AnalyticsIntegration::instance.get();
  ASSERT_NE(sender, nullptr);
  sender->RewardAdshowing("admob");
  ASSERT_TRUE(scene_->PlayLevel());
  sender->AfterLevelAd("fb");
  ASSERT_EQ(analytics_.events().size(), 3u);
  // The first event comes before a level is open and so has no level; PlayLevel adds the second,
  // and the third falls under level 4.
  EXPECT_EQ(analytics_.events()[0].level, std::nullopt);
  EXPECT_EQ(analytics_.events()[2].level, 4);
}

TEST_F(AnalyticsSceneTest, TheRatePromptReportsTheLevelItFollows) {
  InitScript::Instance->ShowRateEvery = 1;
  level().passLevelCounter = 1;
  // The prompt takes its level from this key, so the number 7 comes out as the text "7".
  store_.store().SetInt("OpenLevel", 7);
  level().gameStatus(GameState::Map);
  const auto rated = analytics_.Named("RateUs");
  ASSERT_EQ(rated.size(), 1u);
  EXPECT_EQ(rated[0].keys, (AnalyticsKeys{{"AtLevel", std::string("7")}}));
}

TEST_F(AnalyticsSceneTest, ACreditedPurchaseIsReportedOnceHoweverOftenItsCompletionComes) {
  auto& purchases = scene_->test().Create("Purchases").AddComponent<ScriptedPurchases>();
  scene_->test().RunFrames(1);
  ASSERT_TRUE(PurchaseLedger::Instance->Buy("Pack2", 25));
  const std::string order = purchases.started.at(0).orderId;
  purchases.Answer(order, PurchaseOutcome::Completed);
  // The same order completes a second time and must add no second event.
  purchases.Answer(order, PurchaseOutcome::Completed);
  const auto credited = analytics_.Named("PurchaseCredited");
  ASSERT_EQ(credited.size(), 1u);
  EXPECT_EQ(
      credited[0].keys,
      (AnalyticsKeys{{"order", order}, {"product", std::string("Pack2")}, {"gems", int64_t{25}}}));
}

TEST_F(AnalyticsSceneTest, TheSettingsSwitchTurnsAnalyticsOffAndOnAndKeepsTheChoice) {
  GUIEvents::instance->Settings();
  GameObject* settings = scene_->Popup("Settings");
  ASSERT_NE(settings, nullptr);
  GameObject* button = settings->FindChild("Image/Analytics");
  GameObject* off = settings->FindChild("Image/Analytics/AnalyticsOff");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->activeSelf());

  test::TestGameScene::Click(button);
  EXPECT_TRUE(off->activeSelf());
  // Read through a reopened store, so the choice must have been saved and not just held in memory.
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store_.Reopen().GetInt(AnalyticsIntegration::kOnKey, -1), 0);
  AnalyticsIntegration::instance->LevelStart(4);
  EXPECT_TRUE(analytics_.events().empty());

  test::TestGameScene::Click(button);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(store_.store().GetInt(AnalyticsIntegration::kOnKey, -1), 1);
  AnalyticsIntegration::instance->LevelStart(4);
  // One and not two: the event sent while analytics was off is dropped, not kept for later.
  EXPECT_EQ(analytics_.events().size(), 1u);
}

}  // namespace
}  // namespace m3
