/*
 * Tests the HTML screens from the page name they are given to the calls their web view receives.
 * Ship writes a page into the shipped folder, Add creates a screen and runs the frame in which it
 * sets up its view, and View exposes what that view recorded. The tests cover copying and refusing
 * pages, margins, callbacks and the ways one screen shows or hides another. Services must be in
 * place before Add, since a screen takes its view in that first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/WebViewScreens.h"
#include "backend/headless/RecordingShell.h"
#include "backend/headless/RecordingWebView.h"
#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"

namespace m3::test {
namespace {

namespace fs = std::filesystem;

// A world with recording web views and a device over a shipped folder and a data folder of its
// own; the screens sit under "canvasNative".
class WebViewScreensTest : public ::testing::Test {
 protected:
  // The device already holds both paths by now, but the folders are created only here, before a
  // test can ship or copy a file. The height of 960 is the one the margin test counts on.
  WebViewScreensTest() {
    fs::create_directories(shipped());
    fs::create_directories(data());
    Services services = test.world().services();
    services.webViews = &views;
    services.device = &device;
    test.world().SetServices(services);
    test.world().SetScreenSize({540, 960});
  }
  fs::path shipped() const { return folder.path() / "shipped"; }
  fs::path data() const { return folder.path() / "data"; }
  void Ship(const std::string& name, const std::string& bytes) const {
    std::ofstream(shipped() / name, std::ios::binary) << bytes;
  }
  // Finds the canvas again if an earlier call made it, so several screens in a test share one
  // parent. The page is set before the frame runs because the screen loads it then; OfferWall
  // keeps its page in a field of its own.
  template <class Screen>
  Screen& Add(const char* name, const std::string& page) {
    GameObject* canvas = test.world().Find(kNativeCanvas);
    if (!canvas) canvas = &test.Create(kNativeCanvas);
    auto& screen = test.Create(name, canvas).AddComponent<Screen>();
    if constexpr (std::is_same_v<Screen, OfferWall>)
      screen.OfferWallUrl = page;
    else
      screen.Url = page;
    test.RunFrames(1);
    return screen;
  }
  // The cast holds because the fixture's service hands out recording views. Call it only for a
  // screen that was added while that service was set.
  static RecordingWebView& View(WebViewScreen& screen) {
    return static_cast<RecordingWebView&>(*screen.webViewObject);
  }

  // Order matters: the device's paths come from the folder, so the folder is built first. The
  // world is last and so destroyed first, while the device and views it points to still exist.
  TempFolder folder;
  RecordingShell shell;
  Device device{shipped(), data(), shell};
  RecordingWebViews views;
  TestWorld test;
};

TEST_F(WebViewScreensTest, AShippedPageIsCopiedPictureFirstAndLoadedFromTheDataFolder) {
  Ship("my ad.jpg", "picture");
  Ship("my ad.html", "<p>page</p>");
  auto& screen = Add<WebViewInterstitial>(kBeforeInterstitial, "my ad.html");
  RecordingWebView& view = View(screen);
  EXPECT_EQ(view.gameObject().name(), kWebViewObject);
  EXPECT_EQ(ReadWholeFile(data() / "my ad.jpg"), "picture");
  EXPECT_EQ(ReadWholeFile(data() / "my ad.html"), "<p>page</p>");
  // The file on disk keeps the space in its name; only the address has it as %20, so "my ad.html"
  // is loaded as "my%20ad.html".
  const std::string target = (data() / "my%20ad.html").string();
  EXPECT_EQ(view.urls, std::vector<std::string>{"file://" + target});
  EXPECT_FALSE(view.visible);
  // Loaded once: shown and hidden, it is never asked again.
  screen.showInterstitialHtml();
  // The extra frames give a repeated load the chance to show up as a second entry in the list.
  screen.HideInterstitialHtml();
  test.RunFrames(3);
  EXPECT_EQ(view.urls.size(), 1u);
}

// Only the space changes: "our games.html" becomes "our%20games.html", while the scheme, host and
// slashes stay. The empty data folder shows that a web page takes no part in the copying.
TEST_F(WebViewScreensTest, AWebAddressIsLoadedAsGivenButForItsSpacesAndNothingIsCopied) {
  auto& screen = Add<OfferWall>(kOfferWall, "https://ads.example.com/our games.html");
  EXPECT_EQ(View(screen).urls,
            std::vector<std::string>{"https://ads.example.com/our%20games.html"});
  EXPECT_TRUE(fs::is_empty(data()));
}

class RefusedPageNameTest : public WebViewScreensTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedPageNameTest, IsNeitherCopiedNorLoaded) {
  // A real page.html is shipped so that a name such as "../page.html" or "web/page.html" would
  // find a file if it were cut down to its last part instead of being refused.
  Ship("page.html", "<p>page</p>");
  auto& screen = Add<WebViewPopup>(kLevelPopup, GetParam());
  EXPECT_TRUE(View(screen).urls.empty());
  EXPECT_TRUE(fs::is_empty(data()));
  const auto& lines = test.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("HTML - page \"") && line.find("refused") != std::string::npos;
  }));
}

// Among the names are a step to the parent folder, an absolute path, a subfolder written with
// either slash, a doubled dot and an ending other than .html.
INSTANTIATE_TEST_SUITE_P(OutsideItsFolders, RefusedPageNameTest,
                         ::testing::Values("../page.html", "/etc/page.html", "web/page.html",
                                           "web\\page.html", "..html", "", "page.txt"));

TEST_F(WebViewScreensTest, EachScreenSetsUpItsViewWithItsMarginsOnAScreen960High) {
  struct Case {
    WebViewScreen* screen;
    WebViewMargins margins;
    bool visible;
  };
  // The list is built from top to bottom and each Add runs a frame, so all six screens exist
  // before the first check. Web addresses are used so that no page has to be shipped. Only
  // MenuPage is visible without a show call.
  const Case cases[] = {
      {&Add<WebViewInterstitial>(kBeforeInterstitial, "http://a"), {2, 100, 2, 2}, false},
      {&Add<RewardInterstitial>(kRewardInterstitial, "http://a"), {2, 100, 2, 2}, false},
      {&Add<OfferWall>(kOfferWall, "http://a"), {2, 100, 2, 2}, false},
      {&Add<MenuWebInterstitial>("MenuPage", "http://a"), {2, 100, 2, 2}, true},
      {&Add<WebViewPopup>(kLevelPopup, "http://a"), {5, 340, 5, 340}, false},
      {&Add<WebViewPopupExit>("ExitPage", "http://a"), {5, 580, 5, 5}, false},
  };
  for (const Case& c : cases) {
    const RecordingWebView& view = View(*c.screen);
    SCOPED_TRACE(c.screen->gameObject().name());
    EXPECT_TRUE(view.initialised);
    EXPECT_FALSE(view.transparent);
    EXPECT_TRUE(view.modernEngine);
    EXPECT_EQ(view.userAgent, WebViewScreen::kUserAgent);
    EXPECT_EQ(view.margins, c.margins);
    EXPECT_EQ(view.visible, c.visible);
  }
  EXPECT_TRUE(test.log().Contains("New Height - 340"));
  // The log is shared by the six screens, so this counts the line over all of them.
  EXPECT_EQ(test.log().Count("on start Url in popup webview"), 3);
}

TEST_F(WebViewScreensTest, ThePageCallbacksReachTheLog) {
  auto& screen = Add<WebViewPopupExit>("ExitPage", "http://a");
  // These three calls play the page's part: a message from its script, an error and a finished
  // load. The screen must log each with its text in brackets.
  View(screen).Message("tap");
  View(screen).Error("no network");
  View(screen).Loaded("http://a");
  EXPECT_TRUE(test.log().Contains("CallFromJS[tap]"));
  EXPECT_TRUE(test.log().Contains("CallOnError[no network]"));
  EXPECT_TRUE(test.log().Contains("CallOnLoaded[http://a]"));
}

TEST_F(WebViewScreensTest, ClosingAfterTheLevelEndAdBringsTheLevelPopupsPageOnce) {
  auto& popup = Add<WebViewPopup>(kLevelPopup, "http://a");
  auto& before = Add<WebViewInterstitial>(kBeforeInterstitial, "http://a");
  GameObject& panel = test.Create(kScreenPanel, &before.gameObject());
  // The panel starts inactive, so finding it active later proves that showing the page turned it
  // on.
  panel.SetActive(false);
  before.Panel = &panel;
  bool levelComplete = true;
  // The hook returns a pointer, not a value, so the screen can clear the flag as well as read it.
  LevelEndAd::levelComplete = [&levelComplete] { return &levelComplete; };
  before.showInterstitialHtml();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(View(before).visible);
  // The flag is true here, so closing shows the popup's page and sets the flag to false.
  before.HideInterstitialHtml();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(View(before).visible);
  EXPECT_TRUE(View(popup).visible);
  EXPECT_FALSE(levelComplete);
  EXPECT_TRUE(test.log().Contains("isVisibleTrue"));
  popup.HidePopupHtml();
  // A second close finds the flag false and must leave the popup hidden.
  before.HideInterstitialHtml();
  EXPECT_FALSE(View(popup).visible);
  // The hook is static and refers to a local variable, so it is removed before that variable goes
  // out of scope.
  LevelEndAd::levelComplete = nullptr;
}

TEST_F(WebViewScreensTest, TheOfferWallPutsTheExitPageAway) {
  auto& exitPage = Add<WebViewPopupExit>("ExitPage", "http://a");
  auto& wall = Add<OfferWall>(kOfferWall, "http://b");
  wall.AlertPopup = &exitPage;
  // The exit page is opened first, so that its being hidden below comes from opening the wall,
  // which reaches it through AlertPopup.
  exitPage.showPopupExitHtml();
  wall.showInterstitialHtml();
  EXPECT_FALSE(View(exitPage).visible);
  EXPECT_TRUE(View(wall).visible);
  wall.HideInterstitialHtml();
  EXPECT_FALSE(View(wall).visible);
  EXPECT_TRUE(test.log().Contains("offer wall VisibleTrue"));
}

TEST_F(WebViewScreensTest, WithoutWebViewsAScreenShowsNothing) {
  // The service is removed before the screen is added, as the screen would otherwise get a view in
  // its first frame. Showing and hiding must then both pass without one.
  Services services = test.world().services();
  services.webViews = nullptr;
  test.world().SetServices(services);
  auto& screen = Add<RewardInterstitial>(kRewardInterstitial, "http://a");
  screen.showInterstitialHtml();
  EXPECT_FALSE(screen.PageVisible());
  screen.HideInterstitialHtml();
}

}  // namespace
}  // namespace m3::test
