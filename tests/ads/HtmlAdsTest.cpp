#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/AdScene.h"
#include "ads/WebViewScreens.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"

namespace m3::test {
namespace {

using Kind = AdEventKind;

// The game scene's own HTML screens with HTML ads on, AdMob alone filling.
class HtmlAdsTest : public ::testing::Test {
 protected:
  HtmlAdsTest() {
    scene.ads().showHtmlAd = true;
    scene.ads().facebookOn = false;
  }
  template <class Screen>
  Screen& ScreenOf(const char* name) {
    Screen* screen = FindHtmlScreen<Screen>(scene.world(), name);
    EXPECT_TRUE(screen) << name;
    return *screen;
  }
  // The close button in the strip above a full-screen page.
  void Close(const char* name) {
    TestGameScene::Click(FindChildOf(scene.world(), kNativeCanvas,
                                     std::string(name) + "/" + kScreenPanel + "/" + kCloseButton));
    scene.Run(0.1);
  }

  AdScene scene;
};

struct RewardCase {
  const char* name;
  bool videoReady;
};

class HtmlRewardTest : public HtmlAdsTest, public ::testing::WithParamInterface<RewardCase> {};

// One press of the life shop's video button pays one life, whether the network's video or the
// house reward page under it pays, and however often the page is closed.
TEST_P(HtmlRewardTest, OnePressPaysOnceThoughThePageIsClosedTwice) {
  AdController& ads = scene.ads();
  if (GetParam().videoReady) scene.Fill(scene.admob(), ads.androidInterstitialReward);
  const int lives = InitScript::lifes();
  InitScript::lifes(lives - 2);
  GameObject* shop = scene.scene().Popup(kLiveShop);
  shop->SetActive(true);
  TestGameScene::Click(shop->FindChild(kVideoButton));
  scene.Run(0.1);
  auto& page = ScreenOf<RewardInterstitial>(kRewardInterstitial);
  ASSERT_TRUE(page.PageVisible());
  if (GetParam().videoReady)
    scene.Answer(scene.admob(), ads.androidInterstitialReward,
                 {Kind::Opening, Kind::Rewarded, Kind::Closed});
  scene.Run(2.5);  // past the networks' delayed grants
  Close(kRewardInterstitial);
  EXPECT_FALSE(page.PageVisible());
  page.HideInterstitialHtml();
  scene.Run(2.5);
  EXPECT_EQ(InitScript::lifes(), lives - 1);
  EXPECT_FALSE(InitScript::Instance->rewardPending);
}

INSTANTIATE_TEST_SUITE_P(Videos, HtmlRewardTest,
                         ::testing::Values(RewardCase{"VideoWatched", true},
                                           RewardCase{"NoVideo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HtmlAdsTest, ClosingTheInterstitialAfterLevelFourShowsTheLevelPopupOnce) {
  LevelManager& level = scene.scene().level();
  level.currentLevel = 3;
  level.showAds();
  auto& before = ScreenOf<WebViewInterstitial>(kBeforeInterstitial);
  auto& popup = ScreenOf<WebViewPopup>(kLevelPopup);
  EXPECT_FALSE(before.PageVisible());  // none below level 4

  level.currentLevel = 4;
  level.showAds();
  scene.Run(0.1);
  ASSERT_TRUE(before.PageVisible());
  EXPECT_FALSE(popup.PageVisible());
  Close(kBeforeInterstitial);
  EXPECT_FALSE(before.PageVisible());
  EXPECT_TRUE(popup.PageVisible());
  popup.HidePopupHtml();
  before.HideInterstitialHtml();
  EXPECT_FALSE(popup.PageVisible());
}

// On the map, "More games" takes the exit popup away with its page.
TEST_F(HtmlAdsTest, MoreGamesOnTheMapPutsTheExitPageAway) {
  LevelManager& level = scene.scene().level();
  level.ShowPopup();
  ASSERT_TRUE(level.popUp);
  EXPECT_TRUE(level.popUp->PageVisible());
  level.MoreGames();
  EXPECT_FALSE(IsShown(level.AlertPopup.get()));
  EXPECT_FALSE(level.popUp->PageVisible());
}

}  // namespace
}  // namespace m3::test
