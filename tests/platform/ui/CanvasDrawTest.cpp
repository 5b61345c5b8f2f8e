/*
 * Builds small canvases and checks the draw list made from them: which graphics appear, in what
 * order, and with what pixel geometry, fill and text style. Each test sets up objects through the
 * fixture's helpers, calls Draw() and reads the resulting items, either as names or as the sprite
 * or text variant of one item. No frame is run, so a change to a component has to show in the very
 * next Draw(). The screen is half the reference size, so expected pixels are half the canvas
 * units, times the object's own scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiFixture.h"

namespace m3 {
namespace {

using ::testing::ElementsAre;

class CanvasDraw : public test::UiFixture {
 protected:
  CanvasDraw() : UiFixture({540, 960}) {}  // half the reference: a canvas unit is half a pixel

  // Builds a fresh list on each call, so a test can change an object and draw again without
  // leftovers from the previous list.
  DrawList Draw() {
    DrawList list;
    BuildDrawList(t.world(), list);
    return list;
  }

  // The sprite takes the object's name, which is what Names() reports later. Its 8 x 8 image does
  // not set the size on screen: that comes from the layout, 100 x 100 units by default.
  UiImage& Picture(const std::string& name, Component& parent, const test::Layout& layout = {}) {
    UiImage& image = AddImage(name, parent, layout);
    image.sprite = std::make_shared<Sprite>(Sprite{name, std::make_shared<Image>(8, 8)});
    return image;
  }

  Label& Text(const std::string& text, Component& parent, const test::Layout& layout = {}) {
    auto& label = AddRect(text, parent, layout).gameObject().AddComponent<Label>();
    label.text = text;
    return label;
  }
};

// A sprite's name, a label's text, or "plain" for a rectangle without a sprite.
std::vector<std::string> Names(const CanvasDraws& canvas) {
  std::vector<std::string> names;
  for (const DrawItem& item : canvas.items) {
    if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
      names.push_back(sprite->sprite ? sprite->sprite->name : "plain");
    } else {
      // std::get throws if the item is neither a sprite nor a text, so a new kind of shape would
      // fail the test here instead of being skipped.
      names.push_back(std::get<TextDraw>(item.shape).text);
    }
  }
  return names;
}

TEST_F(CanvasDraw, DrawsTheShownSubtreeParentsBeforeChildrenInHierarchyOrder) {
  Canvas& canvas = AddCanvas("Canvas");
  UiImage& back = Picture("back", canvas);
  UiImage& panel = Picture("panel", back);
  Text("Level 3", panel);
  // parent() is the "hidden" picture, so the parent is switched off and the child must vanish with
  // it, although the child itself stays active.
  Picture("hidden child", Picture("hidden", canvas)).gameObject().parent()->SetActive(false);
  UiImage& off = Picture("off", canvas);
  off.enabled = false;  // a disabled graphic still has its children drawn
  Picture("child of off", off);
  AddImage("front", canvas).color = Color::FromBytes(255, 0, 0);
  // A width of 0 is enough to drop the picture, even with a height of 40.
  Picture("no size", canvas, test::Centred({0, 40}));

  const DrawList list = Draw();
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_THAT(Names(list.canvases[0]),
              ElementsAre("back", "panel", "Level 3", "child of off", "plain"));
  const auto& plain = std::get<SpriteDraw>(list.canvases[0].items.back().shape);
  EXPECT_EQ(plain.color, Color::FromBytes(255, 0, 0));
}

TEST_F(CanvasDraw, CanvasesGoBySortingOrderAndANestedCanvasIsDrawnByItsParent) {
  Picture("popup", AddCanvas("Popups", 10));
  Canvas& hud = AddCanvas("Hud", 0);
  Picture("hud", hud);
  GameObject& nested = t.Create("Nested", &hud.gameObject());
  nested.AddComponent<RectTransform>();
  nested.AddComponent<Canvas>().sortingOrder = 99;
  Picture("nested", *nested.GetComponent<Canvas>());
  // Same sorting order as "Popups", so creation order decides between the two: "popup" comes
  // first, "later popup" after it.
  Picture("later popup", AddCanvas("More popups", 10));
  AddCanvas("Hidden", 50).gameObject().SetActive(false);

  const DrawList list = Draw();
  ASSERT_EQ(list.canvases.size(), 3u);
  EXPECT_EQ(list.canvases[0].sortingOrder, 0);
  EXPECT_THAT(Names(list.canvases[0]), ElementsAre("hud", "nested"));
  EXPECT_THAT(Names(list.canvases[1]), ElementsAre("popup"));
  EXPECT_THAT(Names(list.canvases[2]), ElementsAre("later popup"));
}

TEST_F(CanvasDraw, AnImageIsPlacedByItsPivotInScreenPixels) {
  Canvas& canvas = AddCanvas("Canvas");
  // The anchor is the screen's centre, (270, 480). Canvas y runs up, so -100 units is 50 pixels
  // down and the pivot lands on (270, 530). The size is 400 x 300 times 0.5 for the canvas and 0.5
  // for the object: 100 x 75.
  UiImage& popup =
      Picture("popup", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0}, {0, -100}, {400, 300}});
  popup.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Returns a copy, because the list that Draw() returns is gone once the lambda ends.
  auto draw = [&] { return std::get<SpriteDraw>(Draw().canvases[0].items[0].shape); };
  SpriteDraw shown = draw();
  EXPECT_EQ(shown.sprite, popup.sprite.get());
  EXPECT_EQ(shown.position, (Vector3{270, 530, 0}));
  EXPECT_EQ(shown.size, (Vector2{100, 75}));
  EXPECT_EQ(shown.pivot, (Vector2{0.25f, 0}));
  EXPECT_FALSE(shown.flipX);
  EXPECT_EQ(shown.rotation, 0);

  // Mirrored: the same box, flipped, measured from the other side.
  popup.transform().SetLocalScale({-0.5f, 0.5f, 1});
  shown = draw();
  EXPECT_TRUE(shown.flipX);
  // Flipping turns the horizontal pivot into 1 - 0.25 = 0.75, while the mirroring must not show up
  // as a rotation.
  EXPECT_EQ(shown.pivot, (Vector2{0.75f, 0}));
  EXPECT_EQ(shown.size, (Vector2{100, 75}));
  EXPECT_NEAR(shown.rotation, 0, 1e-4);

  popup.transform().SetLocalScale({0.5f, 0.5f, 1});
  popup.transform().SetLocalRotation(30);
  EXPECT_NEAR(draw().rotation, 30, 1e-4);
}

TEST_F(CanvasDraw, AFilledImageCarriesItsClampedFillAmount) {
  Canvas& canvas = AddCanvas("Canvas");
  UiImage& energy = Picture("energy", canvas);
  energy.type = ImageType::Filled;
  energy.fillMethod = FillMethod::Radial360;
  UiImage& frame = Picture("frame", canvas);
  struct Case {
    float set;
    float shown;
  };
  // Values are limited to 0 to 1, and NAN becomes 0. The last sum is slightly above 1, as when a
  // bar is filled in small steps, and must give exactly 1.
  for (const Case& c :
       {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-2, 0}, Case{NAN, 0}, Case{0.995f + 0.01f, 1}}) {
    energy.SetFillAmount(c.set);
    EXPECT_EQ(energy.fillAmount(), c.shown) << c.set;
    const DrawList list = Draw();
    const auto& filled = std::get<SpriteDraw>(list.canvases[0].items[0].shape);
    EXPECT_EQ(filled.fill, FillMethod::Radial360);
    EXPECT_EQ(filled.fillAmount, c.shown);
    EXPECT_FALSE(std::get<SpriteDraw>(list.canvases[0].items[1].shape).fill.has_value());
  }
  frame.type = ImageType::Filled;  // horizontal unless told otherwise
  EXPECT_EQ(std::get<SpriteDraw>(Draw().canvases[0].items[1].shape).fill, FillMethod::Horizontal);
}

TEST_F(CanvasDraw, ALabelsTextScalesWithTheCanvasAndItsObject) {
  Canvas& canvas = AddCanvas("Canvas");
  Label& limit = Text("25", canvas, test::Centred({300, 100}, {0, 200}));
  limit.fontSize = 40;
  limit.color = Color::White();
  limit.outlineColor = Color{0.5803922f, 0.23921569f, 0.37254903f, 1};
  limit.alignment = TextAlignment::UpperLeft;
  limit.wrap = true;
  limit.transform().SetLocalScale({0.68f, 0.68f, 1});
  Text("", canvas);  // nothing to show

  const DrawList list = Draw();
  ASSERT_EQ(list.canvases[0].items.size(), 1u);
  const auto& text = std::get<TextDraw>(list.canvases[0].items[0].shape);
  EXPECT_EQ(text.text, "25");
  // 40 units times 0.5 for the canvas and 0.68 for the object gives 13.6 pixels.
  EXPECT_NEAR(text.fontSize, 40 * 0.5f * 0.68f, 1e-4);
  // The box shrinks by the same 0.34: 300 x 100 becomes 102 x 34. Its centre is 200 units, or 100
  // pixels, above the middle, at (270, 380), so its corner is (270 - 51, 380 - 17).
  test::ExpectRect(text.box, {219, 363, 102, 34});
  EXPECT_EQ(text.outline, limit.outlineColor);
  EXPECT_EQ(text.alignment, TextAlignment::UpperLeft);
  EXPECT_TRUE(text.wrap);
}

}  // namespace
}  // namespace m3
