/*
 * Checks how the camera and the level objects adapt to the screen's shape. The screen's height
 * divided by its width, rounded to two decimals, selects the camera size, and EnableMap applies it
 * while switching between the map and the level. A tall screen also gets a fixed aspect and clears
 * or sets the isLargescreen flag. The remaining tests cover the components that box the view,
 * stretch a sprite and pick a background.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "play/Background.h"
#include "play/ControllingCameraAspectScript.h"
#include "play/Resize.h"
#include "play/ScreenFit.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::TestBoard;

// The controller sits on the main camera, as in the game scene.
class ScreenFit : public ::testing::Test {
 protected:
  ScreenFit() {
    GameObject& object = board_.board().gameObject();
    object.SetTag(Camera::kMainCameraTag);
    camera_ = &object.AddComponent<Camera>();
    level().LevelsMap = &board_.test().Create("LevelsMap");
    level().Level = &board_.test().Create("Level");
    level().MapBG = &board_.test().Create("MapBG");
  }
  LevelManager& level() { return board_.board(); }
  // Changes the size alone; the camera follows at the next EnableMap.
  void Screen(float width, float height) { board_.world().SetScreenSize({width, height}); }

  TestBoard board_;
  Camera* camera_ = nullptr;
};

// The ratio is height over width. 1920 / 1080 = 1.777 and 1334 / 750 = 1.779 both become 1.78, so
// near-equal screens share one table entry.
TEST(RoundedScreenRatio, RoundsTheSinglePrecisionRatioToTwoDecimals) {
  EXPECT_EQ(RoundedScreenRatio(1080, 1920), 1.78f);
  EXPECT_EQ(RoundedScreenRatio(1200, 1920), 1.6f);
  EXPECT_EQ(RoundedScreenRatio(1080, 2160), 2.0f);
  EXPECT_EQ(RoundedScreenRatio(1000, 1900), 1.9f);
  EXPECT_EQ(RoundedScreenRatio(750, 1334), 1.78f);
  EXPECT_EQ(RoundedScreenRatio(800, 1250), 1.56f);  // ties go to the even digit
}

TEST_F(ScreenFit, TheRatioTableSizesTheMapAndTheLevel) {
  struct Case {
    float width, height;
    bool map;
    float size;
    bool tall;
  };
  const Case cases[] = {
      {1080, 2160, true, 8.1f, true},   {1080, 2160, false, 8.1f, true},
      {1080, 1920, true, 7, false},     {1080, 1920, false, 7, false},
      {1200, 1920, true, 6.25f, false}, {1200, 1920, false, 7, false},
      {1536, 2048, true, 5.25f, false}, {1000, 1500, true, 5.9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.map ? " map" : " level"));
    // A tall case leaves its forced aspect on the shared camera, and without the reset the next
    // case would not see the screen's own width over height.
    camera_->ResetAspect();
    // The flag starts at the opposite of the expected value, so the check passes only if EnableMap
    // wrote it.
    level().isLargescreen = !c.tall;
    Screen(c.width, c.height);
    level().EnableMap(c.map);
    EXPECT_EQ(camera_->orthographicSize, c.size);
    EXPECT_EQ(level().isLargescreen, c.tall);
    EXPECT_EQ(camera_->aspect(), c.tall ? kTallScreenAspect : c.width / c.height);
    EXPECT_EQ(level().LevelsMap->activeSelf(), c.map);
    EXPECT_EQ(level().Level->activeSelf(), !c.map);
    EXPECT_EQ(level().MapBG->activeSelf(), c.map);
  }
  EXPECT_TRUE(board_.test().log().Contains("aspect ration 0.4864865"));
}

// 1900 / 1000 = 1.9 has no entry. The map then uses size 5.3 and leaves the flag as it was, while
// the level uses 7 and clears it.
TEST_F(ScreenFit, ARatioOffTheTableKeepsTheMapDefaultAndTheTallFlag) {
  Screen(1000, 1900);
  level().isLargescreen = true;
  level().EnableMap(true);
  EXPECT_EQ(camera_->orthographicSize, 5.3f);
  EXPECT_TRUE(level().isLargescreen);
  level().EnableMap(false);
  EXPECT_EQ(camera_->orthographicSize, 7);
  EXPECT_FALSE(level().isLargescreen);
}

TEST_F(ScreenFit, EitherWayThePreviousBoardGoesAndTheLevelCentresTheCamera) {
  board_.Build(test::LevelText({"10 10", "10 10"}));
  GameObject& root = board_.root();
  ASSERT_FALSE(root.children().empty());
  // An off-centre start shows that the level really moves the camera to (0, 0, -10).
  camera_->transform().SetPosition({3, 4, -5});
  level().EnableMap(false);
  // The old cells are checked a frame later, once their removal has taken effect.
  board_.test().RunFrames(1);
  EXPECT_TRUE(root.children().empty());
  EXPECT_EQ(camera_->transform().position(), (Vector3{0, 0, -10}));
  EXPECT_TRUE(root.activeSelf());
  level().EnableMap(true);
  EXPECT_FALSE(root.activeSelf());
}

TEST(ControllingCameraAspectScript, BoxesTheViewToTheTallAspect) {
  struct Case {
    float width, height;
    Rect viewport;
  };
  // Both are ratios to the tall aspect. Above 1 the screen is too wide, so the view keeps its full
  // height and narrows to 1 / wide with equal bars left and right; below 1 it keeps its full width
  // and shrinks in height with bars above and below.
  const float wide = (1080.0f / 1920) / kTallScreenAspect;
  const float narrow = (1080.0f / 2400) / kTallScreenAspect;
  const Case cases[] = {
      {1080, 1920, {(1 - 1 / wide) / 2, 0, 1 / wide, 1}},
      {1080, 2400, {0, (1 - narrow) / 2, 1, narrow}},
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, with the screen size set before the script's first frame.
    test::TestWorld test;
    test.world().SetScreenSize({c.width, c.height});
    GameObject& object = test.Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    object.AddComponent<ControllingCameraAspectScript>();
    test.RunFrames(1);
    EXPECT_FLOAT_EQ(camera.viewport.x, c.viewport.x);
    EXPECT_FLOAT_EQ(camera.viewport.y, c.viewport.y);
    EXPECT_FLOAT_EQ(camera.viewport.width, c.viewport.width);
    EXPECT_FLOAT_EQ(camera.viewport.height, c.viewport.height);
  }
}

TEST(ScreenComponents, ResizeStretchesAndBackgroundShowsItsFirstPictureWhenShown) {
  TestBoard board;
  GameObject& sprite = board.test().Create("Sprite");
  sprite.AddComponent<Resize>();
  board.test().RunFrames(1);
  EXPECT_EQ(sprite.transform().localScale(), (Vector3{1, 1.1f, 1}));

  GameObject& object = board.test().Create("Background");
  // The object is hidden before its components are added, so the pictures are in place by the time
  // it is first shown.
  object.SetActive(false);
  auto& image = object.AddComponent<UiImage>();
  auto& background = object.AddComponent<Background>();
  auto first = std::make_shared<Sprite>();
  background.pictures = {first, std::make_shared<Sprite>()};
  EXPECT_FALSE(image.sprite);
  object.SetActive(true);
  EXPECT_EQ(image.sprite, first);
}

}  // namespace
}  // namespace m3
