/*
 * Checks how the menu chooses between its two interstitials when loads fail, succeed or are used
 * up, and what the second AdMob component asks for. The fixture puts both scripted networks into
 * the world's services; a test then creates a component, runs a frame so that it requests its ads,
 * and answers those loads by hand. Results are read from the log and from each scripted ad's own
 * record of calls.
 */
#include <gtest/gtest.h>

#include "ads/GoogleMobileAdsScript.h"
#include "ads/MainMenuFB.h"
#include "backend/headless/ScriptedAdNetwork.h"
#include "platform/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "support/TestWorld.h"

namespace m3::test {
namespace {

// The main menu's own interstitials, over both networks scripted.
class MenuAdsTest : public ::testing::Test {
 protected:
  MenuAdsTest() {
    Services services = test.world().services();
    services.ads = &networks;
    test.world().SetServices(services);
  }
  // The ids and switches are filled in before the frame runs, because the menu makes its requests
  // during that frame; changing them afterwards would not alter those requests.
  MainMenuFB& Menu(bool facebook, bool admobToo) {
    auto& menu = test.Create("MainMenu").AddComponent<MainMenuFB>();
    menu.FBInterstitial = "1234567890123456_3000000000000003";
    menu.admobInterstitialAndroid = "ca-app-pub-3940256099942544/1033173712";
    menu.showFacebookAd = facebook;
    menu.showAdmob = admobToo;
    test.RunFrames(1);
    return menu;
  }
  // The assertion leaves only this helper when there is no ad; the calling test carries on.
  void Answer(const ScriptedAdNetwork::Made* ad, bool filled) {
    ASSERT_NE(ad, nullptr);
    ScriptedAdNetwork::FinishLoad(*ad, filled);
    test.RunFrames(1);
  }

  // The world is declared first because both networks are built from its main thread, and the list
  // of networks from the two.
  TestWorld test;
  ScriptedAdNetwork admob{test.world().mainThread()};
  ScriptedAdNetwork audience{test.world().mainThread(), false};
  AdNetworks networks{&admob, &audience};
};

TEST_F(MenuAdsTest, AFailedAudienceLoadShowsTheAdmobInterstitialAtOnceWhenBothAreOn) {
  MainMenuFB& menu = Menu(true, true);
  const auto* admobAd = admob.Last(menu.admobInterstitialAndroid);
  ASSERT_NE(admobAd, nullptr);
  EXPECT_EQ(admobAd->log->calls.front().request.keywords, std::vector<std::string>{"game"});
  // AdMob is filled before the audience load fails, so the fallback has an ad ready to show at
  // once.
  Answer(admobAd, true);
  Answer(audience.Last(menu.FBInterstitial), false);
  EXPECT_TRUE(test.log().Contains("FB - Both True"));
  EXPECT_TRUE(test.log().Contains("Admob - show static interstitial"));
  EXPECT_EQ(admobAd->log->lastShow != 0, true);
}

TEST_F(MenuAdsTest, ShowingPrefersTheAudienceAdAndFallsBackOnceItIsSpent) {
  MainMenuFB& menu = Menu(true, true);
  Answer(admob.Last(menu.admobInterstitialAndroid), true);
  Answer(audience.Last(menu.FBInterstitial), true);
  // The first call uses the audience ad and must leave AdMob's lastShow at 0. Nothing refills the
  // audience ad, so the second call finds it spent and turns to the AdMob ad loaded above.
  menu.ShowFBInterstitial();
  EXPECT_TRUE(test.log().Contains("FB - Showing Interstitial"));
  EXPECT_EQ(admob.Last(menu.admobInterstitialAndroid)->log->lastShow, 0u);
  menu.ShowFBInterstitial();
  EXPECT_TRUE(test.log().Contains("FB - Ad not loaded. showing admob"));
  EXPECT_NE(admob.Last(menu.admobInterstitialAndroid)->log->lastShow, 0u);
}

TEST_F(MenuAdsTest, TheSecondAdmobComponentAsksWithoutGuessedFactsAboutThePlayer) {
  auto& script = test.Create("Ads").AddComponent<GoogleMobileAdsScript>();
  test.RunFrames(1);
  const auto* ad = admob.Last(script.androidInterstitial);
  ASSERT_NE(ad, nullptr);
  const AdRequest expected{{"game"}, false, {{"color_bg", "9B30FF"}}};
  EXPECT_EQ(ad->log->calls.front().request, expected);
  auto& copy = test.Create("Ads").AddComponent<GoogleMobileAdsScript>();
  // The reference is taken while the object still exists. The frame destroys the second
  // component's object, which makes the reference test false, and the first component stays the
  // shared one.
  const Ref<GameObject> copyObject = &copy.gameObject();
  test.RunFrames(1);
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(GoogleMobileAdsScript::advertise.get(), &script);
}

}  // namespace
}  // namespace m3::test
