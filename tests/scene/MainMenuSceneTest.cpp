/*
 * Builds the main menu over recording web views, a recording shell and a fresh store, then plays
 * it through the Back key and the menu's own methods. `Build` comes first in each test, since it
 * installs the services and sets `menu`, which the other steps use. The exit popup is checked with
 * HTML ads, with them but without its page, and without them. The last two tests follow the load
 * into the map, first with a stub scene of known length and then with the real game scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdController.h"
#include "ads/WebViewScreens.h"
#include "backend/headless/RecordingShell.h"
#include "backend/headless/RecordingWebView.h"
#include "menus/ExitCode.h"
#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Transform.h"
#include "platform/map/MapView.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/GameScene.h"
#include "scene/MainMenuScene.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3::test {
namespace {

// What the loading bar shows in each frame, read after the menu's own update.
class BarWatch : public Component {
 public:
  Ref<UiImage> bar;
  std::vector<float> fills;

 private:
  void Update() override {
    // The watch outlives the menu's scene, so it records only while `bar` still refers to an
    // image.
    if (bar) fills.push_back(bar->fillAmount());
  }
};

// The main menu, built with HTML ads on or off, over recording web views.
class MainMenuSceneTest : public ::testing::Test {
 protected:
  void Build(bool htmlAds) {
    // Starts from the services already in place, so resources that a test installed before calling
    // `Build` are kept.
    Services services = test.world().services();
    services.webViews = &views;
    services.store = &store.store();
    services.device = &device;
    test.world().SetServices(services);
    menu = &BuildMainMenuScene(test.world(), PaintedArt(), nullptr, {.htmlAds = htmlAds});
    // Two frames run before a test looks at the menu, so its components have had updates by then.
    test.RunFrames(2);
  }
  // Down and up fall in separate frames, so the next call is a new press and not a key still held.
  void Back() {
    test.world().input().QueueKeyDown(Key::Back);
    test.RunFrames(1);
    test.world().input().QueueKeyUp(Key::Back);
    test.RunFrames(1);
  }
  // Also false when there is no screen of that name, so a false result alone does not prove that
  // the page exists.
  bool PageVisible(const char* name) {
    auto* screen = FindHtmlScreen<WebViewScreen>(test.world(), name);
    return screen && screen->PageVisible();
  }

  // Declaration order matters: `device` is built from the store's folder and the shell, and `test`
  // comes after everything its services point to, so the world is destroyed before them.
  FreshStore store;
  RecordingShell shell;
  Device device{store.folder() / "shipped", store.folder(), shell};
  RecordingWebViews views;
  TestWorld test;
  ExitCode* menu = nullptr;
};

TEST_F(MainMenuSceneTest, ThePlayButtonSlidesToTheMiddleInASecond) {
  Build(false);
  GameObject& button = *menu->playButton;
  EXPECT_GT(button.transform().localPosition().x, 0);
  // A little over the second, so the slide has ended and the position can be compared with exactly
  // 0.
  test.RunFor(1.1);
  EXPECT_FLOAT_EQ(button.transform().localPosition().x, 0);
}

TEST_F(MainMenuSceneTest, WithHtmlAdsTheBackKeyShowsTheExitPageAndPutsTheOthersAway) {
  Build(true);
  // The menu opens under its own page, which would cover the popup's buttons.
  EXPECT_TRUE(PageVisible(kMenuPage));
  EXPECT_TRUE(IsShown(FindChildOf(test.world(), kNativeCanvas, "MenuPage/Panel")));
  FindHtmlScreen<OfferWall>(test.world(), kOfferWall)->showInterstitialHtml();
  Back();
  EXPECT_FALSE(PageVisible(kMenuPage));
  EXPECT_FALSE(IsShown(FindChildOf(test.world(), kNativeCanvas, "MenuPage/Panel")));
  EXPECT_TRUE(IsShown(menu->AlertPopup.get()));
  EXPECT_TRUE(menu->popupView->PageVisible());
  EXPECT_FALSE(PageVisible(kOfferWall));
  EXPECT_FALSE(PageVisible(kHtmlInterstitial));
  // Full form: the background keeps its height.
  EXPECT_FLOAT_EQ(menu->AlertPopup->FindChild(kExitPopupBackground)->transform().localScale().y, 1);
  // Closing must take both halves away, the native popup and the web page shown with it.
  menu->ClosePopup();
  EXPECT_FALSE(IsShown(menu->AlertPopup.get()));
  EXPECT_FALSE(menu->popupView->PageVisible());
  // More games takes the popup away with its page, and opens our page of games.
  Back();
  menu->MoreGames();
  EXPECT_FALSE(IsShown(menu->AlertPopup.get()));
  EXPECT_FALSE(menu->popupView->PageVisible());
  EXPECT_EQ(shell.openedUrls(), (std::vector<std::string>{menu->moreGamesUrl}));
}

TEST_F(MainMenuSceneTest, WithHtmlAdsAndNoExitPageThePopupShowsWithoutAnAd) {
  Build(true);
  // Holds on to the page before the menu forgets it, so the test can still ask whether it stayed
  // hidden.
  const Ref<WebViewPopupExit> page = menu->popupView;
  menu->popupView = nullptr;
  Back();
  EXPECT_TRUE(IsShown(menu->AlertPopup.get()));
  EXPECT_FALSE(page->PageVisible());
  EXPECT_TRUE(test.log().Contains("Hide InterstitialHTML"));
}

TEST_F(MainMenuSceneTest, WithoutHtmlAdsThePopupIsCompactAndASecondBackKeyDoesNothing) {
  Build(false);
  EXPECT_FALSE(FindHtmlScreen<MenuWebInterstitial>(test.world(), kMenuPage));
  Back();
  GameObject& popup = *menu->AlertPopup;
  EXPECT_TRUE(IsShown(&popup));
  // The compact form halves the background, 0.5 against 1 in the full form, and the headline has
  // its own height to match.
  EXPECT_FLOAT_EQ(popup.FindChild(kExitPopupBackground)->transform().localScale().y, 0.5f);
  EXPECT_FLOAT_EQ(popup.FindChild(kExitPopupHeadline)->transform().localPosition().y, 130);
  EXPECT_FALSE(menu->popupView->PageVisible());
  // The popup stays shown whether or not the second press is handled, so an unchanged number of
  // log lines is the evidence that nothing ran.
  const size_t lines = test.log().lines().size();
  Back();
  EXPECT_TRUE(IsShown(&popup));
  EXPECT_EQ(test.log().lines().size(), lines);
}

TEST_F(MainMenuSceneTest, PlayShowsTheLoadingBarFullOnTheFirstFrameAndOpensTheMap) {
  Build(false);
  // Two frames long: the first frame reports half of it.
  test.world().RegisterScene(
      kGameSceneName, [](World& world) { world.CreateObject("Map"); }, 2.0 / 60);
  auto& watch = test.Create("Watch").AddComponent<BarWatch>();
  // Without this the watch would go away with the menu's scene when the map opens.
  test.world().DontDestroyOnLoad(watch.gameObject());
  // Set just before the load starts, with no frame in between, so `fills` begins at the first
  // frame of loading.
  watch.bar = menu->bar;
  menu->GoToMap();
  EXPECT_TRUE(IsShown(menu->loadingScreen.get()));
  EXPECT_FALSE(IsShown(menu->Players.get()));
  // The first frame ends with half of the load done; the next fills the bar, which takes a
  // hundred times the progress.
  test.RunFrames(1);
  ASSERT_FLOAT_EQ(menu->async->progress(), 0.5f);
  test.RunFrames(1);
  // The first reading precedes any progress, so it is 0. The second uses the 0.5 reported by then:
  // a hundred times that is 50, which the image shows as a full 1.
  EXPECT_EQ(watch.fills, (std::vector<float>{0, 1}));
  EXPECT_TRUE(test.RunUntil([this] { return test.world().Find("Map") != nullptr; }, 3));
  EXPECT_EQ(test.world().sceneName(), kGameSceneName);
}

TEST_F(MainMenuSceneTest, PlayOpensTheGamesMapWhichKeepsTheMenusAdController) {
  Resources assets{std::filesystem::path(__FILE__).parent_path() / "../../assets"};
  Services services = test.world().services();
  services.resources = &assets;
  test.world().SetServices(services);
  Build(true);
  GameScene::Register(test.world(), PaintedArt(), nullptr, {.htmlAds = true});
  // The address is kept to show that the map goes on with this same controller and does not
  // replace it with another one.
  const AdController* ads = AdController::controller.get();
  ASSERT_TRUE(ads);
  menu->GoToMap();
  ASSERT_TRUE(test.RunUntil([] { return MapView::Instance != nullptr; }, 5));
  test.RunFrames(2);
  EXPECT_EQ(test.world().sceneName(), kGameSceneName);
  EXPECT_EQ(AdController::controller.get(), ads);
  EXPECT_TRUE(ads->showHtmlAd);
  // The map's own screens are there, their pages loaded and hidden.
  auto* before = FindHtmlScreen<WebViewInterstitial>(test.world(), kBeforeInterstitial);
  ASSERT_TRUE(before);
  ASSERT_TRUE(before->webViewObject);
  EXPECT_FALSE(before->PageVisible());
  auto* view = dynamic_cast<RecordingWebView*>(before->webViewObject.get());
  ASSERT_TRUE(view);
  // Exactly one address: the page was loaded once, ahead of being shown.
  ASSERT_EQ(view->urls.size(), 1u);
  EXPECT_TRUE(view->urls[0].ends_with("/crosspromo.html")) << view->urls[0];
  // A static outlives the fixture's world, so it is cleared to keep a later test from finding this
  // scene's manager.
  LevelManager::THIS = nullptr;
}

}  // namespace
}  // namespace m3::test
