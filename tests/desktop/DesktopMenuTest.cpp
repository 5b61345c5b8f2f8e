#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/GameWindowTest.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "play/LevelManager.h"
#include "scene/GameScene.h"
#include "scene/MainMenuScene.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;
using test::At;
using test::CentreOf;
using test::CountPixels;
using test::HeadlessScene;
using test::kHeight;
using test::kNoAds;
using test::kWidth;

class DesktopMenuTest : public test::GameWindowTest {};

// Where the menu's and the map's buttons are, found in the same scenes built headless at the
// window's size.
struct MenuSpots {
  Vector2 closeMenuPage;
  Vector2 play;
  Vector2 stay;
  Vector2 closeDailyPrize;
  Vector2 leaveMap;
  Vector2 closeInterstitial;  // the house interstitial after a level
};

MenuSpots FindMenuSpots() {
  MenuSpots spots;
  {
    HeadlessScene scene;
    BuildMainMenuScene(scene.test.world(), scene.sprites, nullptr, {.htmlAds = true});
    scene.test.RunFor(1.5);  // the play button has slid in
    World& world = scene.test.world();
    spots.closeMenuPage = CentreOf(FindChildOf(world, kNativeCanvas, "MenuPage/Panel/Close"));
    spots.play = CentreOf(FindChildOf(world, "MainMenuCanvas", "PlayButton"));
    spots.stay = CentreOf(FindChildOf(world, "MainMenuCanvas", "ExitPopup/Panel/Stay"));
  }
  HeadlessScene scene;
  BuildGameScene(scene.test.world(), scene.sprites, nullptr);
  scene.test.RunFrames(2);
  World& world = scene.test.world();
  spots.closeDailyPrize =
      CentreOf(FindChildOf(world, "DailyRewardsPortrait", "Canvas/Panel/Close"));
  spots.leaveMap = CentreOf(FindChildOf(world, "CanvasGlobal", "ExitPopup/Panel/Leave"));
  GameObject* panel = FindChildOf(world, kNativeCanvas, "BeforeInterstitial/Panel");
  panel->SetActive(true);
  spots.closeInterstitial = CentreOf(panel->FindChild("Close"));
  LevelManager::THIS = nullptr;
  return spots;
}

// The backgrounds of the shipped pages: the cross-promotion page and the exit page.
bool CrossPromoPage(Color c) {
  return std::abs(c.r - 0x2e / 255.0f) + std::abs(c.g - 0x18 / 255.0f) +
             std::abs(c.b - 0x54 / 255.0f) <
         0.04f;
}

bool ExitPage(Color c) {
  return std::abs(c.r - 0x24 / 255.0f) + std::abs(c.g - 0x1e / 255.0f) +
             std::abs(c.b - 0x5c / 255.0f) <
         0.04f;
}

// A new player meets the menu under its page, closes the page, asks to leave and stays, plays
// into the map, and there leaves the game through the map's exit popup: the game quits by itself.
TEST_F(DesktopMenuTest,
       ThePlayerClosesTheMenuPageStaysThroughTheExitPopupPlaysAndLeavesFromTheMap) {
  const MenuSpots spots = FindMenuSpots();
  const fs::path data = folder_.path() / "data";
  Start(fmt::format("{} --data-dir '{}' --seed 3", kNoAds, data.string()),
        fmt::format(R"(waitlog 'CallOnLoaded\[file://.*crosspromo.html\]'
frames 5; echo $shot >"$dir/page"
click {closePage}; frames 70; echo $shot >"$dir/menu"
xdotool key --window "$win" Escape; frames 5; echo $shot >"$dir/exitpopup"
xdotool key --window "$win" Escape; frames 5; echo $shot >"$dir/again"
click {stay}; frames 5; echo $shot >"$dir/stayed"
click {play}; waitlog 'CallOnLoaded\[file://.*reward.html\]'; frames 20
click {closePrize}; frames 10; echo $shot >"$dir/map"
xdotool key --window "$win" Escape; frames 5
xdotool mousemove --window "$win" {leave}; sync; xdotool mousedown 1; sync; xdotool mouseup 1
for i in $(seq 200); do kill -0 $game 2>/dev/null || break; sleep 0.05; done
kill -0 $game 2>/dev/null && {{ echo "the game did not quit"; exit 1; }}
)",
                    fmt::arg("closePage", At(spots.closeMenuPage)),
                    fmt::arg("stay", At(spots.stay)), fmt::arg("play", At(spots.play)),
                    fmt::arg("closePrize", At(spots.closeDailyPrize)),
                    fmt::arg("leave", At(spots.leaveMap))));
  std::string printed;
  ASSERT_TRUE(Finished(printed)) << printed;
  const Rect none{-1, -1, 0, 0};
  // The lowest quarter of the screen: under the menu's page, then under the exit page.
  const Rect low{20, kHeight * 3 / 4.0f, kWidth - 40, kHeight / 4.0f - 20};
  const int lowArea = static_cast<int>(low.width * low.height);
  const auto page = ShotOf("page");
  const auto menu = ShotOf("menu");
  const auto exit = ShotOf("exitpopup");
  const auto again = ShotOf("again");
  const auto stayed = ShotOf("stayed");
  const auto map = ShotOf("map");
  ASSERT_TRUE(page && menu && exit && again && stayed && map);
  EXPECT_GT(CountPixels(*page, low, none, CrossPromoPage), lowArea / 2);
  EXPECT_LT(CountPixels(*menu, low, none, CrossPromoPage), lowArea / 100);
  EXPECT_GT(CountPixels(*exit, low, none, ExitPage), lowArea / 2);
  // A second back key leaves the popup as it was.
  EXPECT_GT(CountPixels(*again, low, none, ExitPage), lowArea / 2);
  EXPECT_LT(CountPixels(*stayed, low, none, ExitPage), lowArea / 100);
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("Show Exit PopupHTML"), std::string::npos) << log;
  EXPECT_NE(log.find("Hide Exit PopupHTML"), std::string::npos);
  // Played into the map, where the first launch was stored.
  EXPECT_EQ(test::StoredInt(data / "progress.db", "Lauched"), 1);
}

// With HTML ads on and no network filling, level 4's end shows our cross-promotion page; its
// close button takes it away and brings the level popup's page over the result menu.
TEST_F(DesktopMenuTest, AfterLevelFourOurInterstitialPageShowsAndClosingItBringsTheLevelPopup) {
  const MenuSpots spots = FindMenuSpots();
  const fs::path data = folder_.path() / "data";
  Start(fmt::format("{} --data-dir '{}' --level 4 --seed 3 --dev", kNoAds, data.string()),
        fmt::format(R"(waitlog 'Current Level - 4'
frames 20; xdotool key --window "$win" l w
waitlog 'Show InterstitialHTML'; frames 3; echo $shot >"$dir/interstitial"
click {close}; waitlog 'Hide InterstitialHTML'; frames 5; echo $shot >"$dir/closed"
)",
                    fmt::arg("close", At(spots.closeInterstitial))));
  std::string printed;
  ASSERT_TRUE(Finished(printed)) << printed;
  const auto interstitial = ShotOf("interstitial");
  const auto closed = ShotOf("closed");
  ASSERT_TRUE(interstitial && closed);
  const Rect none{-1, -1, 0, 0};
  const Rect low{20, kHeight * 3 / 4.0f, kWidth - 40, kHeight / 4.0f - 20};
  const int lowArea = static_cast<int>(low.width * low.height);
  EXPECT_GT(CountPixels(*interstitial, low, none, CrossPromoPage), lowArea / 2);
  EXPECT_LT(CountPixels(*closed, low, none, CrossPromoPage), lowArea / 100);
  // The level popup's page fills the middle of the screen, a quarter and 100 pixels from each
  // edge.
  const Rect middle{10, kHeight / 4.0f + 110, kWidth - 20, kHeight / 2.0f - 220};
  const int middleArea = static_cast<int>(middle.width * middle.height);
  EXPECT_GT(CountPixels(*closed, middle, none, CrossPromoPage), middleArea / 4);
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("isVisibleTrue"), std::string::npos) << log;
}

}  // namespace
}  // namespace m3
