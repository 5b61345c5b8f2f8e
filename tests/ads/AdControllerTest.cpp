/*
 * Drives AdController through whole scenes against two scripted networks, AdMob and the Audience
 * Network, whose ads load and report only what a test tells them to. A typical test makes ads
 * ready, triggers a show through a level's end, a shop's button or a return to the app, answers
 * with ad events, then runs game time. It checks the shows in each ad's call log, the controller's
 * flags, the tally and the player's balance. Delays are pinned by looking shortly before and after
 * the moment they end.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdController.h"
#include "ads/AdScene.h"
#include "ads/InGameFBAd.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"

namespace m3::test {
namespace {

using Kind = AdEventKind;

// Each test gets a new fixture and so a new scene. Gems, coins and lives are statics of
// InitScript, so tests read them first and compare differences.
class AdControllerTest : public ::testing::Test {
 protected:
  AdController& ads() { return scene.ads(); }
  ScriptedAdNetwork& admob() { return scene.admob(); }
  // The AdMob interstitial and rewarded video come ready.
  void FillAdmob() {
    // Can run first in a test, since both loads are already asked for when the scene stands. The
    // Audience Network's ads stay as they are.
    scene.Fill(admob(), ads().androidInterstitial);
    scene.Fill(admob(), ads().androidInterstitialReward);
  }
  int InterstitialShows() { return scene.Shows(admob(), ads().androidInterstitial); }
  int VideoShows() { return scene.Shows(admob(), ads().androidInterstitialReward); }
  // The level's end at `level`, from the result follow-up's ad step.
  void EndLevel(int level) {
    // Goes straight to the ad step without playing, so a test can pick any level and no win delays
    // come in between.
    scene.scene().level().currentLevel = level;
    scene.scene().level().showAds();
  }
  GameObject* Popup(const char* name) { return scene.scene().Popup(name); }
  // A shop's watch-video button.
  void WatchVideoIn(const char* shop) {
    Popup(shop)->SetActive(true);
    // The click goes through the real button, so the shop's own choice of reward is tested too.
    // The short run after it lets the request go through before a test looks.
    TestGameScene::Click(Popup(shop)->FindChild(kVideoButton));
    scene.Run(0.1);
  }

  AdScene scene;
};

// One call each, a load, shows that start-up neither asks twice nor shows anything by itself.
TEST_F(AdControllerTest, StartsWithOneInterstitialAndTheRewardedVideoLoadingOnEmptyRequests) {
  const auto& interstitial = scene.Last(admob(), ads().androidInterstitial);
  const auto& video = scene.Last(admob(), ads().androidInterstitialReward);
  ASSERT_EQ(interstitial.log->calls.size(), 1u);
  EXPECT_EQ(interstitial.log->calls[0].kind, ScriptedAdCall::Kind::Load);
  // Equal to a default request: nothing is set on it.
  EXPECT_EQ(interstitial.log->calls[0].request, AdRequest{});
  EXPECT_EQ(video.log->calls.size(), 1u);
  EXPECT_TRUE(ads().rewardBasedEventHandlersSet);
}

TEST_F(AdControllerTest, ACopyFromALaterSceneRemovesItselfAndLoadsNothing) {
  AdController& first = ads();
  const size_t made = admob().made().size();
  GameObject& copy = scene.world().CreateObject(kAdControllerObject);
  copy.AddComponent<AdController>();
  copy.AddComponent<InGameFBAd>();
  // The copy is destroyed within the next frame, which would leave the plain reference dangling;
  // the Ref turns false instead.
  const Ref<GameObject> copyRef = &copy;
  scene.scene().test().RunFrames(1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(AdController::controller.get(), &first);
  // The copy of the Audience Network's component must not take the first one's instance down with
  // it.
  EXPECT_TRUE(InGameFBAd::instance);
  EXPECT_EQ(admob().made().size(), made);
}

// ---- The end-of-level interstitial ----

struct LevelEndCase {
  // Becomes part of the test's name, so it must be unique and hold letters and digits only.
  const char* name;
  int level;
  bool online;
  bool facebookOn;
  int interstitials;  // AdMob interstitials shown
  bool bannerHidden;
  const char* line;
};

// The parameter comes in through WithParamInterface because AdControllerTest is already a gtest
// Test; TestWithParam would bring in a second one.
class LevelEndTest : public AdControllerTest, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(LevelEndTest, ShowsTheInterstitialFromLevelFourWhenOnline) {
  const LevelEndCase& c = GetParam();
  FillAdmob();
  ads().facebookOn = c.facebookOn;
  // A loaded banner has to be up first, or the check that it was hidden would pass with nothing to
  // hide.
  ads().ShowAdmobBanner();
  scene.Fill(admob(), ads().androidBanner);
  // Cut only after the ads are ready, so the offline case tests the check at the level's end and
  // not a failed load.
  scene.device().SetNetworkReachable(c.online);
  EndLevel(c.level);
  scene.scene().test().RunFrames(1);
  EXPECT_EQ(InterstitialShows(), c.interstitials);
  EXPECT_EQ(ads().bannerViewAdmob == nullptr, c.bannerHidden);
  EXPECT_TRUE(scene.log().Contains(c.line)) << c.line;
}

// Levels 3 and 4 pin the limit: with the same ads ready, one shows none and the other one. In the
// second case facebookOn is set but no Audience Network ad has loaded, so AdMob steps in. Offline
// is the one case that keeps the banner.
INSTANTIATE_TEST_SUITE_P(
    Ads, LevelEndTest,
    ::testing::Values(LevelEndCase{"LevelThree", 3, true, true, 0, true,
                                   "AD - no need to show ad before 13 level"},
                      LevelEndCase{"LevelFourAudienceNotReady", 4, true, true, 1, true,
                                   "AD - ShowFB"},
                      LevelEndCase{"LevelFourAdmobOnly", 4, true, false, 1, true, "AD - Admob"},
                      LevelEndCase{"Offline", 9, false, true, 0, false, "No Network"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdControllerTest, TwoLevelEndsInARowFallBackToAdmobOnceTheAudienceAdIsSpent) {
  FillAdmob();
  scene.Run(3.6);  // the Audience Network's start-up loads
  InGameFBAd& fb = *InGameFBAd::instance;
  // Both Audience Network ads use this id, and filling by id reaches the one made last. The plain
  // interstitial is therefore finished through its own record on the next line.
  scene.Fill(scene.audience(), ads().FBInterstitial);  // the rewarded one, made last
  ScriptedAdNetwork::FinishLoad(scene.Of(scene.audience(), fb.interstitialAd), true);
  scene.scene().test().RunFrames(1);
  ASSERT_TRUE(fb.isLoaded);
  // Showing the ad makes the controller's component load another in its place, so the shown one is
  // kept here to look up its log.
  const auto shownFirst = fb.interstitialAd;

  EndLevel(4);
  EXPECT_EQ(scene.Of(scene.audience(), shownFirst).log->lastShow != 0, true);
  EXPECT_TRUE(ads().noAdResume);
  EXPECT_EQ(InterstitialShows(), 0);
  // With the first Audience Network ad spent and its successor still loading, this end has only
  // AdMob to turn to. The tally then holds one show for each network.
  EndLevel(5);  // the reload has not answered yet
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ads().tally.shown(AnalyticsAd::interstitial, AnalyticsNetwork::fb), 1);
  EXPECT_EQ(ads().tally.shown(AnalyticsAd::interstitial, AnalyticsNetwork::admob), 1);
}

TEST_F(AdControllerTest, WinningLevelFourShowsTheNativeAdWithTheButtonsThenTheInterstitial) {
  FillAdmob();
  ads().facebookOn = false;
  ASSERT_TRUE(scene.scene().PlayLevel());
  LevelManager& level = scene.scene().level();
  // Enters the win sequence directly and lets it run to Win by itself, for at most 30 seconds.
  level.gameStatus(GameState::PreWinAnimations);
  ASSERT_TRUE(
      scene.scene().test().RunUntil([&] { return level.gameStatus() == GameState::Win; }, 30));
  ASSERT_TRUE(ads().nativeExpressAdView);
  // The record is a copy, but its log is shared, so calls made later still appear in it.
  const ScriptedAdNetwork::Made native = scene.Of(admob(), ads().nativeExpressAdView);
  EXPECT_EQ(native.log->calls.back().kind, ScriptedAdCall::Kind::Hide);
  // The native ad is made hidden at the win and is visible by 5.1 seconds. The interstitial must
  // still be waiting then, and must have come by 5.7.
  scene.Run(5.1);
  EXPECT_EQ(native.log->calls.back().kind, ScriptedAdCall::Kind::Show);
  EXPECT_EQ(InterstitialShows(), 0);
  scene.Run(0.6);
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_TRUE(scene.log().Contains("AD - Admob"));
}

TEST_F(AdControllerTest, EnteringTheMapHidesBothBanners) {
  ads().ShowAdmobBanner();
  InGameFBAd::instance->LoadFBBanner();
  scene.scene().level().gameStatus(GameState::Map);
  EXPECT_FALSE(ads().bannerViewAdmob);
  EXPECT_FALSE(InGameFBAd::instance->adView);
}

TEST_F(AdControllerTest, TheAudienceBannerFailingAsksForTheAdmobBanner) {
  InGameFBAd::instance->LoadFBBanner();
  // The false makes the load fail. The AdMob banner is created in answer to that, and its show is
  // counted once its own load is filled.
  scene.Fill(scene.audience(), ads().FBBanner, false);
  EXPECT_TRUE(scene.log().Contains("FB - Ad view failed to load with error: No fill"));
  ASSERT_TRUE(ads().bannerViewAdmob);
  scene.Fill(admob(), ads().androidBanner);
  EXPECT_EQ(scene.Shows(admob(), ads().androidBanner), 1);
}

// ---- Return to the app ----

TEST_F(AdControllerTest, ReturningFromARewardedVideoShowsNoInterstitialUntilTheFlagsClear) {
  // The interstitial is ready throughout, so the missing show after the first return comes from
  // the flags and not from a lack of ads. The second return proves it by showing that same ad.
  FillAdmob();
  ads().facebookOn = false;
  WatchVideoIn(kLiveShop);
  ASSERT_EQ(VideoShows(), 1);
  scene.Answer(admob(), ads().androidInterstitialReward, {Kind::Opening, Kind::Closed});
  scene.LeaveAndReturn();
  EXPECT_EQ(InterstitialShows(), 0);
  EXPECT_TRUE(scene.log().Contains("GameResumed return True"));
  // Just past the two seconds after which the flags are expected to be cleared.
  scene.Run(2.1);
  EXPECT_FALSE(ads().noAdResume || ads().fromBooster || ads().onShareTouch ||
               ads().isFailedRewardVideo);
  EXPECT_TRUE(scene.log().Contains("ResetBool False"));
  scene.LeaveAndReturn();
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_TRUE(scene.log().Contains("GameResumed False"));
}

TEST_F(AdControllerTest, ComingBackFromTheShareSheetShowsNoInterstitial) {
  FillAdmob();
  InitScript::Instance->onShareTouched();
  EXPECT_TRUE(ads().onShareTouch);
  scene.LeaveAndReturn();
  EXPECT_EQ(InterstitialShows(), 0);
  // Cleared by the return itself; no time is run in between.
  EXPECT_FALSE(ads().onShareTouch);
  EXPECT_TRUE(scene.log().Contains("GameResumed share touch True"));
}

TEST_F(AdControllerTest, AReturnRightAfterAnInterstitialShowsNoSecondOne) {
  FillAdmob();
  scene.LeaveAndReturn();
  ASSERT_EQ(InterstitialShows(), 1);
  // Closing the first and filling the next leaves an ad ready to show, so only the controller's
  // own restraint can keep the count at 1.
  scene.Answer(admob(), ads().androidInterstitial, {Kind::Closed});
  scene.Fill(admob(), ads().androidInterstitial);  // the next one is ready at once
  scene.LeaveAndReturn();
  EXPECT_EQ(InterstitialShows(), 1);
}

// Coming back from an Audience Network ad, whose impression arrives while it is on the screen,
// shows no AdMob interstitial right after it.
struct AudienceReturnCase {
  const char* name;
  bool boostCoins;  // the boost coin screen's video, else the end-of-level interstitial
};

class AudienceReturnTest : public AdControllerTest,
                           public ::testing::WithParamInterface<AudienceReturnCase> {};

TEST_P(AudienceReturnTest, ShowsNoAdmobInterstitialRightAfterIt) {
  FillAdmob();
  scene.Run(3.6);  // the Audience Network's start-up loads
  InGameFBAd& fb = *InGameFBAd::instance;
  // Taken before the show, because afterwards these members point to the next ad.
  const auto ad = GetParam().boostCoins ? fb.rewardinterstitialAd : fb.interstitialAd;
  ScriptedAdNetwork::FinishLoad(scene.Of(scene.audience(), ad), true);
  scene.scene().test().RunFrames(1);
  if (GetParam().boostCoins) {
    Popup(kBoostWatchAd)->SetActive(true);
    TestGameScene::Click(Popup(kBoostWatchAd)->FindChild(kVideoButton));
  } else {
    EndLevel(4);
  }
  const ScriptedAdNetwork::Made shown = scene.Of(scene.audience(), ad);
  ASSERT_NE(shown.log->lastShow, 0);
  // The pause and the return are sent separately, unlike in LeaveAndReturn, so that the impression
  // and the close can arrive while the app is away. The frame between the two events has the
  // impression handled before the close.
  scene.world().SendApplicationPause(true);
  ScriptedAdNetwork::Answer(shown, Kind::Impression);
  scene.scene().test().RunFrames(1);
  ScriptedAdNetwork::Answer(shown, Kind::Closed);
  scene.world().SendApplicationPause(false);
  scene.scene().test().RunFrames(1);
  EXPECT_EQ(InterstitialShows(), 0);
  EXPECT_TRUE(scene.log().Contains("GameResumed return True"));
  scene.Run(2.1);
  scene.LeaveAndReturn();  // a later return shows one again
  EXPECT_EQ(InterstitialShows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ads, AudienceReturnTest,
                         ::testing::Values(AudienceReturnCase{"LevelEndInterstitial", false},
                                           AudienceReturnCase{"BoostCoinVideo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rewarded videos ----

TEST_F(AdControllerTest, AShopVideoGrantsOneSecondAfterItsCloseAndReloads) {
  // Only the video is ready, so no interstitial can take its place.
  scene.Fill(admob(), ads().androidInterstitialReward);
  ads().facebookOn = false;
  const int lives = InitScript::lifes();
  // Two lives are taken for a grant of one: if the repeated close paid again, the count would be
  // back at its start and the checks would fail.
  InitScript::lifes(lives - 2);
  WatchVideoIn(kLiveShop);
  // Closed early: no Rewarded event, and repeated.
  scene.Answer(admob(), ads().androidInterstitialReward, {Kind::Closed, Kind::Closed});
  // 0.9 seconds is before the payment and 1.1 after it, which pins the delay at about one second
  // from the close.
  scene.Run(0.9);
  EXPECT_EQ(InitScript::lifes(), lives - 2);
  scene.Run(0.2);
  EXPECT_EQ(InitScript::lifes(), lives - 1);
  EXPECT_TRUE(IsShown(Popup(kRewardPopup)));
  EXPECT_EQ(ads().tally.granted(AnalyticsReward::lives, AnalyticsNetwork::admob), 1);
  // The newest video's last call is a load, so the next one is already on its way.
  EXPECT_EQ(scene.Last(admob(), ads().androidInterstitialReward).log->calls.back().kind,
            ScriptedAdCall::Kind::Load);
  // Long enough for a late second payment from the repeated close to show up.
  scene.Run(3);
  EXPECT_EQ(InitScript::lifes(), lives - 1);
}

TEST_F(AdControllerTest, ABoostCoinVideoClosedEarlyStillPaysTheCoinRewardOneSecondLater) {
  scene.Fill(admob(), ads().androidInterstitialReward);
  ads().facebookOn = false;
  // Set here so that the sum doesn't depend on the controller's initial reward.
  ads().coinReward = 3;
  const int coins = InitScript::Coins;
  Popup(kBoostWatchAd)->SetActive(true);
  TestGameScene::Click(Popup(kBoostWatchAd)->FindChild(kVideoButton));
  EXPECT_TRUE(ads().fromBooster);
  scene.Answer(admob(), ads().androidInterstitialReward, {Kind::Started, Kind::Closed});
  EXPECT_TRUE(scene.log().Contains("HandleRewardBasedVideoClosed event received for booster "));
  scene.Run(0.9);
  EXPECT_EQ(InitScript::Coins, coins);
  scene.Run(0.2);
  EXPECT_EQ(InitScript::Coins, coins + 3);
  EXPECT_FALSE(ads().fromBooster);
  // The coins must reach the store as well as the running balance.
  EXPECT_EQ(scene.world().store().GetInt("Coins"), coins + 3);
}

TEST_F(AdControllerTest, AVideoAskedForWithNothingLoadedShowsAndGrantsNothing) {
  ads().facebookOn = false;
  const int gems = InitScript::Gems;
  // Neither a video nor an interstitial is filled, so the request fails on both ways.
  WatchVideoIn(kGemsShop);
  EXPECT_TRUE(scene.log().Contains("Admob - not loaded video"));
  EXPECT_TRUE(ads().isFailedRewardVideo);
  EXPECT_EQ(VideoShows() + InterstitialShows(), 0);
  // A close for an interstitial that was never shown must not be taken for the end of a rewarded
  // ad. The three seconds exceed the longest payment delay in these tests.
  scene.Answer(admob(), ads().androidInterstitial, {Kind::Closed});
  scene.Run(3);
  EXPECT_EQ(InitScript::Gems, gems);
  EXPECT_EQ(ads().tally.totalGranted(), 0);
  // The failure flag lasts until the player has left and returned and the usual two seconds have
  // passed.
  scene.LeaveAndReturn();
  scene.Run(2.1);
  EXPECT_FALSE(ads().isFailedRewardVideo);
}

struct FailOverCase {
  const char* name;
  bool fromBooster;
  double payAfter;
};

class FailOverTest : public AdControllerTest, public ::testing::WithParamInterface<FailOverCase> {};

TEST_P(FailOverTest, TheInterstitialStandingInForTheVideoPaysOnceOnItsClose) {
  const FailOverCase& c = GetParam();
  // The video is left unfilled on purpose, which makes the controller offer the interstitial
  // instead.
  scene.Fill(admob(), ads().androidInterstitial);
  ads().facebookOn = false;
  const int gems = InitScript::Gems;
  const int coins = InitScript::Coins;
  if (c.fromBooster)
    TestGameScene::Click(
        (Popup(kBoostWatchAd)->SetActive(true), Popup(kBoostWatchAd)->FindChild(kVideoButton)));
  else
    WatchVideoIn(kGemsShop);
  ASSERT_EQ(InterstitialShows(), 1);
  // Kept because the controller moves on to another interstitial, while the last check asks
  // whether this one was destroyed.
  const auto standIn = ads().interstitialAdMob;
  scene.Answer(admob(), ads().androidInterstitial, {Kind::Closed, Kind::Closed});
  // A second interstitial shown and closed before the payment does not pay again.
  scene.Fill(admob(), ads().androidInterstitial);
  ads().ShowAdmobInterstitial();
  scene.Answer(admob(), ads().androidInterstitial, {Kind::Closed});
  scene.Run(c.payAfter + 0.2);
  // Each case pays in its own currency and must leave the other balance untouched.
  EXPECT_EQ(InitScript::Coins, coins + (c.fromBooster ? ads().coinReward : 0));
  EXPECT_EQ(InitScript::Gems, gems + (c.fromBooster ? 0 : InitScript::Instance->rewardedGems));
  EXPECT_EQ(ads().tally.totalGranted(), 1);
  scene.Run(3);
  EXPECT_EQ(ads().tally.totalGranted(), 1);
  EXPECT_TRUE(standIn->destroyed());
}

INSTANTIATE_TEST_SUITE_P(Ads, FailOverTest,
                         ::testing::Values(FailOverCase{"Gems", false, 2},
                                           FailOverCase{"BoostCoins", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The Audience Network's rewarded interstitial ----

TEST_F(AdControllerTest, ARewardedRequestBeforeTheAudienceStartUpGoesToAdmob) {
  FillAdmob();
  // Three seconds is still before the Audience Network makes its ads, while the 3.6 of other tests
  // is after. The request goes to AdMob although facebookOn is not turned off here.
  scene.Run(3);
  WatchVideoIn(kGemsShop);
  EXPECT_EQ(VideoShows(), 1);
  EXPECT_TRUE(scene.audience().made().empty());
}

TEST_F(AdControllerTest, AnAudienceBoostCoinAdPaysOnItsImpressionAndLeavesFromBoosterClear) {
  scene.Run(3.6);
  InGameFBAd& fb = *InGameFBAd::instance;
  ScriptedAdNetwork::FinishLoad(scene.Of(scene.audience(), fb.rewardinterstitialAd), true);
  scene.scene().test().RunFrames(1);
  ASSERT_TRUE(fb.isRLoaded);
  const auto shown = fb.rewardinterstitialAd;
  const int coins = InitScript::Coins;
  Popup(kBoostWatchAd)->SetActive(true);
  TestGameScene::Click(Popup(kBoostWatchAd)->FindChild(kVideoButton));
  // Showing an ad replaces it at once, so the events below go to the ad kept in shown, not to the
  // member.
  EXPECT_NE(fb.rewardinterstitialAd, shown);  // the next one loads
  const ScriptedAdNetwork::Made record = scene.Of(scene.audience(), shown);
  // The impression is what pays here, and it may be repeated. One frame is enough: there is no
  // wait as with AdMob's close.
  for (int i = 0; i < 3; ++i)
    ScriptedAdNetwork::Answer(record, Kind::Impression);
  scene.scene().test().RunFrames(1);
  EXPECT_EQ(InitScript::Coins, coins + ads().coinReward);
  EXPECT_FALSE(ads().fromBooster);
  EXPECT_TRUE(ads().noAdResume);  // until the return from the ad
  EXPECT_EQ(ads().tally.granted(AnalyticsReward::coins, AnalyticsNetwork::fb), 1);
  // The close only disposes of the ad; the coins stay as the impression left them.
  ScriptedAdNetwork::Answer(record, Kind::Closed);
  scene.scene().test().RunFrames(1);
  EXPECT_TRUE(shown->destroyed());
  EXPECT_EQ(InitScript::Coins, coins + ads().coinReward);
}

TEST_F(AdControllerTest, ThePauseMenuShowsItsOwnNativeAdAndResumingDestroysIt) {
  ASSERT_TRUE(scene.scene().PlayLevel());
  GameObject* events = scene.world().Find("GUIEvents");
  ASSERT_NE(events, nullptr);
  events->SendMessage("Pause");
  ASSERT_TRUE(ads().nativeExpressAdView);
  // Held here so that destroyed() can still be asked after the controller has let go of the ad.
  const auto native = ads().nativeExpressAdView;
  // Shown at once, unlike the native ad of a win, which waits for the buttons.
  EXPECT_EQ(scene.Of(admob(), native).log->calls.back().kind, ScriptedAdCall::Kind::Show);
  scene.Run(1);
  Popup(kMenuPause)->SendMessage("Play");
  EXPECT_FALSE(ads().nativeExpressAdView);
  EXPECT_TRUE(native->destroyed());
}

TEST_F(AdControllerTest, ClosingTheRewardScreenClearsNoAdResume) {
  // Set by hand, so the test needs no ad: closing the screen alone must clear the flag, with no
  // time run.
  ads().noAdResume = true;
  Popup(kRewardPopup)->SetActive(true);
  Popup(kRewardPopup)->SendMessage(kCloseMenuOperation);
  EXPECT_FALSE(ads().noAdResume);
  EXPECT_TRUE(scene.log().Contains("Close RewardMenu True"));
}

}  // namespace
}  // namespace m3::test
