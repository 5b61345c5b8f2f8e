/*
 * Checks how anchors, pivot, size, scale, rotation and window size turn into rectangles on the
 * screen, and how those agree with transform positions. Screen and local rectangles are computed
 * when asked for, so many tests read them without running a frame. Tests that read world
 * positions, or local ones after a parent or the window changed, run a frame first, because layout
 * writes them then. Moving a transform works the other way round and changes the anchored
 * position. Screen rectangles have their origin at the top left with y down, while local ones are
 * measured from the pivot with y up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"

namespace m3 {
namespace {

using test::ExpectRect;
using test::Layout;

class RectLayout : public test::UiFixture {};

// One canvas with three rectangles is put through each window size and match value. The rectangles
// are read straight after the change, with no frame in between.
TEST_F(RectLayout, OnePortraitLayoutFitsEveryWindow) {
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& topBar = AddRect("TopBar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
  RectTransform& popup = AddRect("Popup", canvas, test::Centred({800, 600}, {0, 100}));
  RectTransform& corner =
      AddRect("Corner", canvas, {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 100}});
  // The scale is width / 1080 at match 0 and height / 1920 at match 1. For 1920 x 1080 that is
  // 1.778 or 0.5625, so the 200 unit bar is 355.56 or 112.5 pixels high. At 540 x 960 both give
  // 0.5 and match makes no difference. Rectangles are not kept inside the window: the popup may
  // start at -171.11.
  struct Case {
    Vector2 screen;
    float match;
    Rect topBar, popup, corner;
  };
  const Case cases[] = {
      {{540, 960}, 0, {0, 0, 540, 100}, {70, 280, 400, 300}, {420, 890, 100, 50}},
      {{540, 960}, 1, {0, 0, 540, 100}, {70, 280, 400, 300}, {420, 890, 100, 50}},
      // A taller phone: matching the width keeps the sizes, matching the height shrinks the
      // canvas to 960 units across, so everything grows by 1.125.
      {{1080, 2160}, 0, {0, 0, 1080, 200}, {140, 680, 800, 600}, {840, 2020, 200, 100}},
      {{1080, 2160}, 1, {0, 0, 1080, 225}, {90, 630, 900, 675}, {810, 2002.5f, 225, 112.5f}},
      // Halfway, in log space: a scale of sqrt(1.125), not the linear 1.0625.
      {{1080, 2160},
       0.5f,
       {0, 0, 1080, 212.13f},
       {115.74f, 655.74f, 848.53f, 636.4f},
       {825.44f, 2011.51f, 212.13f, 106.07f}},
      {{1920, 1080},
       0,
       {0, 0, 1920, 355.56f},
       {248.89f, -171.11f, 1422.22f, 1066.67f},
       {1493.33f, 831.11f, 355.56f, 177.78f}},
      {{1920, 1080},
       1,
       {0, 0, 1920, 112.5f},
       {735, 315, 450, 337.5f},
       {1785, 1001.25f, 112.5f, 56.25f}},
  };
  for (const Case& c : cases) {
    // Names the window and match value in a failure message, since the same three checks run for
    // each case.
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    t.world().SetScreenSize(c.screen);
    canvas.matchWidthOrHeight = c.match;
    ExpectRect(topBar.screenRect(), c.topBar);
    ExpectRect(popup.screenRect(), c.popup);
    ExpectRect(corner.screenRect(), c.corner);
  }
}

TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  Canvas& canvas = AddCanvas("Canvas");  // 1080 x 1920 on a 1080 x 1920 screen: one unit a pixel
  RectTransform& panel = AddRect("Panel", canvas, test::Centred({600, 400}));
  ExpectRect(panel.screenRect(), {240, 760, 600, 400});
  // The size in a layout is added to the span between the anchors. With anchors at the edges, -20
  // gives 600 - 20 = 580 wide; with both anchors in one point the span is 0 and the size is the
  // width itself. The position then moves the pivot away from the anchor, upwards for positive y,
  // so {30, 20} from the lower left corner (240, 1160) is (270, 1140).
  struct Case {
    const char* name;
    Layout layout;
    Rect screen;
  };
  const Case cases[] = {
      {"centred", test::Centred({100, 50}), {490, 935, 100, 50}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}},
       {250, 770, 580, 380}},
      {"top left", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}}, {250, 770, 100, 50}},
      {"bottom right", {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}}, {795, 1115, 40, 40}},
      {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 80}}, {240, 1080, 600, 80}},
      {"stretched from the lower left",
       {{0, 0}, {1, 1}, {0, 0}, {30, 20}, {-100, -50}},
       {270, 790, 500, 350}},
      {"middle half, lowered",
       {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {0, 60}},
       {390, 1030, 300, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Children pile up in the same panel from case to case, which is harmless because siblings do
    // not affect each other's place.
    RectTransform& child = AddRect(c.name, panel, c.layout);
    ExpectRect(child.screenRect(), c.screen);
  }
  // rect() is the object's own, around its pivot.
  ExpectRect(AddRect("own", panel, cases[2].layout).rect(), {0, -50, 100, 50});
}

TEST_F(RectLayout, LocalScaleShrinksTheSubtreeAroundThePivot) {
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& popup = AddRect("Popup", canvas, test::Centred({600, 400}));
  RectTransform& icon = AddRect("Icon", popup, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}});
  popup.transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(popup.screenRect(), {390, 860, 300, 200});
  // The icon's offset shrinks along with its size: 10 units from the popup's corner at (390, 860)
  // are 5 pixels, and 100 x 50 becomes 50 x 25.
  ExpectRect(icon.screenRect(), {395, 865, 50, 25});
  ExpectRect(popup.rect(), {-300, -200, 600, 400});  // its own size is unscaled

  // Scaled about a top-left pivot, the top-left corner stays.
  popup.SetPivot({0, 1});
  // Puts the new pivot where the unscaled popup had its top-left corner: 540 - 300 = 240 and 960 -
  // 200 = 760.
  popup.SetAnchoredPosition({-300, 200});
  ExpectRect(popup.screenRect(), {240, 760, 300, 200});

  // A scale of 0 must give an empty rectangle at the popup's pivot, with the icon's own offset
  // gone too.
  popup.transform().SetLocalScale({0, 0, 1});  // fully scaled out
  ExpectRect(icon.screenRect(), {240, 760, 0, 0});
}

TEST_F(RectLayout, ARotatedRectangleTurnsAroundItsPivot) {
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& bar = AddRect("Bar", canvas, test::Centred({200, 20}));
  bar.transform().SetLocalRotation(90);
  // A quarter turn about the centre swaps width and height: 200 x 20 around (540, 960) becomes 20
  // x 200.
  ExpectRect(bar.screenRect(), {530, 860, 20, 200});
}

TEST_F(RectLayout, SizesFollowTheAnchorsOrTheSprite) {
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& panel = AddRect("Panel", canvas, test::Centred({600, 400}));
  RectTransform& fill = AddRect("Fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
  fill.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
  ExpectRect(fill.rect(), {-250, -200, 500, 400});
  // The anchors stay stretched over the panel's 600 units, so a width of 500 is stored as the
  // difference, -100. The height is left alone.
  EXPECT_EQ(fill.sizeDelta(), (Vector2{-100, 0}));

  auto& image = fill.gameObject().AddComponent<UiImage>();
  image.SetNativeSize();  // no sprite: nothing changes
  ExpectRect(fill.rect(), {-250, -200, 500, 400});
  image.sprite = std::make_shared<Sprite>(Sprite{"icon", std::make_shared<Image>(64, 32)});
  image.SetNativeSize();
  // The sprite's 64 x 32 pixels become units, centred on the pivot, whatever the size was before.
  ExpectRect(fill.rect(), {-32, -16, 64, 32});
}

TEST_F(RectLayout, MovingTheTransformMovesTheRectangle) {
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& panel = AddRect("Panel", canvas, test::Centred({600, 400}));
  RectTransform& icon = AddRect("Ingr2", panel, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}});
  // The pivot relative to the panel's: the panel's top-left corner plus the anchored position.
  EXPECT_EQ(icon.transform().localPosition(), (Vector3{-290, 190, 0}));

  Vector3 local = icon.transform().localPosition();
  local.x = 0;  // the game centres an icon by its local position
  icon.transform().SetLocalPosition(local);
  // The anchor is the panel's left edge, at -300 from its pivot, so a local x of 0 reads as 300
  // from there. The y was not touched and stays -10.
  EXPECT_EQ(icon.anchoredPosition(), (Vector2{300, -10}));
  ExpectRect(icon.screenRect(), {540, 770, 100, 50});
}

// Read from the transforms, as the game's flying pieces read them: only a frame's layout puts
// them where the anchors say, and a frame lays out only what changed.
TEST_F(RectLayout, FramesKeepTransformsOnTheirAnchorsWhateverChanged) {
  t.world().SetScreenSize({1080, 1920});
  Canvas& canvas = AddCanvas("Canvas");
  // Stretched over the 1080 x 1920 canvas, the negative size leaves 600 x 400, so the panel also
  // changes with the window.
  RectTransform& panel =
      AddRect("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-480, -1520}});
  RectTransform& icon = AddRect("Icon", panel, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}});
  const auto iconAt = [&] { return icon.transform().localPosition(); };
  // The second frame has nothing new to lay out and must leave the positions as they are.
  t.RunFrames(2);
  EXPECT_EQ(iconAt(), (Vector3{-290, 190, 0}));

  // The panel is now 800 wide. Its left edge moves to -400 and the icon, 10 units in, to -390.
  panel.SetSizeDelta({-280, -1520});
  t.RunFrames(1);
  EXPECT_EQ(iconAt(), (Vector3{-390, 190, 0})) << "the panel grew";

  icon.gameObject().SetActive(false);
  // The panel becomes 600 high, which puts its top at 300 and the icon at 290. The hidden icon has
  // to catch up in the first frame after it is shown again.
  panel.SetSizeDelta({-480, -1320});
  t.RunFrames(1);
  icon.gameObject().SetActive(true);
  t.RunFrames(1);
  EXPECT_EQ(iconAt(), (Vector3{-290, 290, 0})) << "the panel grew while the icon was hidden";

  // A position set by hand is taken over as an anchored position of (300, -10), so the next layout
  // keeps it. When the panel shrinks back to 400, only y follows, to 200 - 10 = 190.
  icon.transform().SetLocalPosition({0, 290, 0});
  t.RunFrames(1);
  panel.SetSizeDelta({-480, -1520});
  t.RunFrames(1);
  EXPECT_EQ(iconAt(), (Vector3{0, 190, 0})) << "the icon was moved, then the panel shrank";

  // The width sets a scale of 0.5, so the canvas is 2400 units high and the panel 2400 - 1520 =
  // 880. Its top is at 440, the icon at 430.
  t.world().SetScreenSize({540, 1200});
  t.RunFrames(1);
  EXPECT_EQ(iconAt(), (Vector3{0, 430, 0})) << "the window grew taller";

  RectTransform& other = AddRect("Other", canvas, test::Centred({200, 200}));
  // With false the icon keeps its anchored position of (300, -10) instead of its place in the
  // world. Once the new parent is 400 x 200, that is (-200 + 300, 100 - 10).
  icon.gameObject().SetParent(&other.gameObject(), false);
  t.RunFrames(1);
  other.SetSizeDelta({400, 200});
  t.RunFrames(1);
  EXPECT_EQ(iconAt(), (Vector3{100, 90, 0})) << "the icon went to another panel, which grew";
}

TEST_F(RectLayout, AnchoringHoldsWhenTheWindowChanges) {
  t.world().SetScreenSize({540, 960});
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& score =
      AddRect("Score", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {300, 100}});
  ExpectRect(score.screenRect(), {195, 25, 150, 50});
  t.world().SetScreenSize({540, 1200});
  t.RunFrames(1);
  // Matching the width keeps the scale at 0.5, so a taller window changes neither the size nor the
  // 25 pixel distance from the top.
  ExpectRect(score.screenRect(), {195, 25, 150, 50});
  EXPECT_EQ(score.anchoredPosition(), (Vector2{0, -50}));
}

TEST_F(RectLayout, WorldPositionsAreWhereTheCameraShowsThem) {
  t.world().SetScreenSize({540, 960});
  GameObject& cameraObject = t.Create("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({1, 2, -10});
  cameraObject.AddComponent<Camera>().orthographicSize = 5;  // 96 pixels a world unit
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& panel = AddRect("Goal", canvas, {{0, 1}, {0, 1}, {0, 1}, {100, -100}, {200, 80}});
  // The panel's world position is read next, and a frame's layout has to write it first.
  t.RunFrames(1);
  // The panel's pivot, its top-left corner, is at (50, 50) on the screen.
  const Vector2 shown = t.world().WorldToScreen(panel.transform().position());
  EXPECT_NEAR(shown.x, 50, 0.01);
  EXPECT_NEAR(shown.y, 50, 0.01);

  // A world object moved into the canvas keeping its world position shows where it was.
  GameObject& label = t.Create("popupScore");
  label.transform().SetPosition({2, 1, 0});
  auto& labelRect = label.AddComponent<RectTransform>();
  // Without the second argument the world position is kept, so the anchored position is worked out
  // from it. The camera shows (2, 1) one unit right of and one below its centre, at (366, 576).
  label.SetParent(&canvas.gameObject());
  const Vector2 expected = t.world().WorldToScreen({2, 1, 0});
  EXPECT_NEAR(labelRect.screenRect().x + labelRect.screenRect().width / 2, expected.x, 0.01);
  EXPECT_NEAR(labelRect.screenRect().y + labelRect.screenRect().height / 2, expected.y, 0.01);

  // A shake in world units: half a unit is 48 pixels, 96 canvas units.
  const Vector3 at = panel.transform().position();
  panel.transform().SetPosition({at.x + 0.5f, at.y, at.z});
  EXPECT_NEAR(panel.screenRect().x, 98, 0.01);
  // The shift is added to the 100 units the panel already had: 100 + 96 = 196.
  EXPECT_NEAR(panel.anchoredPosition().x, 196, 0.01);
}

TEST_F(RectLayout, WithoutACameraTheWorldIsTheScreen) {
  t.world().SetScreenSize({540, 960});
  Canvas& canvas = AddCanvas("Canvas");
  RectTransform& panel = AddRect("Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
  t.RunFrames(1);
  EXPECT_NEAR(panel.transform().position().x, 50, 0.01);
  // World y then counts down like the screen's: 100 units above the bottom edge are 50 pixels, and
  // 960 - 50 = 910.
  EXPECT_NEAR(panel.transform().position().y, 910, 0.01);
}

// With no canvas there is no scale to convert with, so the screen rectangle is empty and a screen
// point has no local counterpart. The local rectangle needs only size and pivot and still works.
TEST_F(RectLayout, OutsideEveryCanvasThereIsNoScreenRectangle) {
  auto& loose = t.Create("Loose").AddComponent<RectTransform>();
  loose.SetSizeDelta({50, 20});
  EXPECT_EQ(loose.canvas(), nullptr);
  EXPECT_EQ(loose.screenRect(), Rect{});
  ExpectRect(loose.rect(), {-25, -10, 50, 20});
  EXPECT_FALSE(loose.ScreenToLocalPoint({1, 1}).has_value());
}

}  // namespace
}  // namespace m3
