/*
 * Drives the house ads through a headless world and reads back how each ad was closed and what
 * lies under it. The fixture puts a full-screen button on a canvas below the ads, so a tap that
 * slips through an ad is counted in `pressedUnder`, while each close adds its completed flag to
 * `closes`. Tests present an ad, let simulated time run, then tap the screen or withdraw the ad.
 * The last test follows a bottom banner into the layout of a camera and a canvas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scene/HouseAds.h"
#include "scene/UiParts.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct HouseAdsTest : ::testing::Test {
  HouseAdsTest() {
    // 1/64 is exact in binary, so the quarter second used below is 16 whole frames and the delays
    // add up without rounding error.
    t.runtime().SetFrameDelta(1.0 / 64);
    t.world().SetScreenSize({1080, 1920});
    t.Create("EventSystem").AddComponent<EventSystem>();
    // A popup's button under the ads, over the whole screen.
    GameObject& popups = AddCanvas(t.world(), "Popups", nullptr, 10);
    AddButton(t.world(), "Under", popups, ui::kMiddle, {0, 0}, {1080, 1920},
              test::PaintedArt().Find("ui_button"), "", 10, [this] { ++pressedUnder; });
  }

  void Show(AdKind kind) {
    ads.PresentFullScreen({.id = 1, .network = "admob", .kind = kind},
                          [this](bool completed) { closes.push_back(completed); });
  }
  // Press and release each get a frame of their own, so one tap also moves time on by two frames,
  // 1/32 s.
  void TapScreen(Vector2 point) {
    t.runtime().PointerDown(point);
    t.RunFrames(1);
    t.runtime().PointerUp(point);
    t.RunFrames(1);
  }
  // Where the close button of the ad on top is, a little inside its corner.
  static constexpr Vector2 kClose{1080 - 100, 100};

  test::TestWorld t;
  // Built by its initializer from `t`, so it must stay declared after it. It exists before the
  // constructor body sets the frame length and adds the popup.
  HouseAds& ads = t.Create(HouseAds::kName).AddComponent<HouseAds>(test::PaintedArt());
  std::vector<bool> closes;
  int pressedUnder = 0;
};

TEST_F(HouseAdsTest, AnInterstitialOffersItsCloseButtonAfterTheDelay) {
  Show(AdKind::Interstitial);
  t.RunFor(HouseAds::kInterstitialCloseDelay - 0.25);
  EXPECT_FALSE(ads.onTop()->closable);
  // Too early: the tap must neither close the ad nor fall through to the button under it.
  TapScreen(kClose);
  EXPECT_THAT(closes, IsEmpty());
  EXPECT_EQ(pressedUnder, 0);
  t.RunFor(0.25);
  EXPECT_TRUE(ads.onTop()->closable);
  TapScreen(kClose);
  EXPECT_THAT(closes, ElementsAre(false));
  EXPECT_FALSE(ads.onTop());
  EXPECT_EQ(pressedUnder, 0);
  TapScreen({540, 960});  // with the ad gone the popup hears the pointer again
  EXPECT_EQ(pressedUnder, 1);
}

TEST_F(HouseAdsTest, AnInterstitialCountsDownOnRealTimeWhileTheGameIsPaused) {
  // At scale 0 game time stands still, so a countdown on scaled time would never let the player
  // out of the ad.
  t.world().SetTimeScale(0);
  Show(AdKind::Interstitial);
  t.RunFor(HouseAds::kInterstitialCloseDelay);
  EXPECT_TRUE(ads.onTop()->closable);
}

struct VideoCase {
  double watched;
  bool completed;
};

class HouseVideoTest : public HouseAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(HouseVideoTest, EarnsTheRewardOnlyWhenWatchedToTheEnd) {
  Show(AdKind::RewardedVideo);
  // Unlike the interstitial, a video can be closed from its first moment; what the wait decides is
  // the flag that `closes` receives.
  EXPECT_TRUE(ads.onTop()->closable);
  t.RunFor(GetParam().watched);
  TapScreen(kClose);
  EXPECT_THAT(closes, ElementsAre(GetParam().completed));
  EXPECT_EQ(pressedUnder, 0);
}

INSTANTIATE_TEST_SUITE_P(Watched, HouseVideoTest,
                         ::testing::Values(VideoCase{0, false}, VideoCase{4.5, false},
                                           VideoCase{HouseAds::kRewardedVideoLength, true}),
                         [](const auto& info) {
                           // Test names must be unique within the suite: the cases become Early0,
                           // Early1 and ToTheEnd. A second completed case would clash unless it
                           // also took its index.
                           return info.param.completed ? "ToTheEnd"
                                                       : "Early" + std::to_string(info.index);
                         });

TEST_F(HouseAdsTest, ATapOnTheAdItselfReachesNothingUnder) {
  Show(AdKind::RewardedVideo);
  TapScreen({540, 960});
  TapScreen({100, 1800});
  EXPECT_EQ(pressedUnder, 0);
  EXPECT_THAT(closes, IsEmpty());
}

TEST_F(HouseAdsTest, AStripShownAgainReplacesItselfAndAWithdrawnOneGoes) {
  // The full-screen ad shares the canvas with the strips and counts as a child: one interstitial,
  // one strip for id 2 although it is presented twice, and one for id 3 make 3. Withdrawing id 2
  // leaves 2.
  Show(AdKind::Interstitial);
  ads.PresentStrip({.id = 2, .network = "fb", .kind = AdKind::Banner, .size = {0, 50}});
  ads.PresentStrip({.id = 2, .network = "fb", .kind = AdKind::Banner, .size = {0, 50}});
  ads.PresentStrip({.id = 3,
                    .network = "admob",
                    .kind = AdKind::NativeExpress,
                    .size = {360, 320},
                    .position = AdPosition::Center});
  t.RunFrames(1);
  EXPECT_EQ(ads.gameObject().FindChild("HouseAdsCanvas")->children().size(), 3u);
  ads.Withdraw(2);
  t.RunFrames(1);
  EXPECT_EQ(ads.gameObject().FindChild("HouseAdsCanvas")->children().size(), 2u);
}

// A banner along the bottom holds its strip: a camera and a canvas that keep clear of it lay out
// above it while it shows, and over the whole screen again once it is withdrawn; a banner placed
// higher up holds nothing.
TEST_F(HouseAdsTest, ABannerAlongTheBottomKeepsTheLevelAboveIt) {
  GameObject& cameraObject = t.Create("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.keepsClearOfBottomInset = true;
  GameObject& level = AddCanvas(t.world(), "Level", nullptr, 0);
  level.GetComponent<Canvas>()->keepsClearOfBottomInset = true;
  // The bar's centre is 60 above the canvas's bottom edge and its height is 120, so its lower side
  // lies exactly on that edge: 1920 on the full screen.
  GameObject& bar = AddRect(t.world(), "Bar", level, ui::kBottom, {0, 60}, {1080, 120});
  // Runs a frame before measuring, so the rectangle reflects the latest change of the inset.
  const auto barBottom = [&] {
    t.RunFrames(1);
    const Rect rect = bar.GetComponent<RectTransform>()->screenRect();
    return rect.y + rect.height;
  };
  ASSERT_FLOAT_EQ(barBottom(), 1920);

  ads.PresentStrip({.id = 2, .network = "fb", .kind = AdKind::Banner, .size = {0, 50}});
  // Read before any frame runs: the inset is set by the call that presents the strip.
  const float strip = t.world().bottomInset();
  EXPECT_FLOAT_EQ(strip, 100);  // 50 points of the game area's 1920
  EXPECT_FLOAT_EQ(barBottom(), 1920 - strip);
  // The camera gives up only its bottom: the view still starts at 0 and ends at 1920 - 100 = 1820,
  // level with the bar.
  const Rect view = camera.pixelRect();
  EXPECT_FLOAT_EQ(view.y + view.height, 1920 - strip);
  EXPECT_FLOAT_EQ(view.y, 0);

  ads.Withdraw(2);
  EXPECT_FLOAT_EQ(t.world().bottomInset(), 0);
  EXPECT_FLOAT_EQ(barBottom(), 1920);

  // The same banner with an explicit vertical position: the kind alone does not reserve space.
  ads.PresentStrip({.id = 3,
                    .network = "fb",
                    .kind = AdKind::Banner,
                    .size = {0, 50},
                    .verticalPosition = 0.0f});
  EXPECT_FLOAT_EQ(t.world().bottomInset(), 0);
}

}  // namespace
}  // namespace m3
