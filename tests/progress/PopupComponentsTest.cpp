/*
 * Checks three popup components through the state they leave on other objects: the picture and
 * size of a paged image, the board's drag block with a moving arrow, and a label filled from
 * stored scores. Each test builds its own world, wires the component's pointers by hand and then
 * drives it by calls, frames or activation.
 */
#include <gtest/gtest.h>

#include "board/TestBoard.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "progress/HelpPopup.h"
#include "progress/Offlineleadboard.h"
#include "progress/Tutorial.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The width goes into both the name and the image, so each picture has its own size to check the
// page against.
SpriteRef Picture(int width, int height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "picture" + std::to_string(width);
  sprite->image = std::make_shared<Image>(width, height);
  return sprite;
}

TEST(Tutorial, PagesStayWithinThePicturesAndShowEachAtItsOwnSize) {
  test::TestWorld test;
  GameObject& page = test.Create("Image");
  auto& rect = page.AddComponent<RectTransform>();
  auto& image = page.AddComponent<UiImage>();
  auto& tutorial = test.Create("Tutorial").AddComponent<Tutorial>();
  tutorial.sprites = {Picture(100, 50), Picture(200, 80), Picture(300, 90)};
  tutorial.image = &image;

  tutorial.Back();  // already on the first
  EXPECT_EQ(tutorial.i, 0);
  EXPECT_EQ(image.sprite, tutorial.sprites[0]);
  // Four presses from page 0 of three would reach index 4 without a limit; the index must stop at
  // 2.
  for (int press = 0; press < 4; ++press)
    tutorial.Next();
  EXPECT_EQ(tutorial.i, 2);  // stays on the last
  EXPECT_EQ(image.sprite, tutorial.sprites[2]);
  EXPECT_EQ(rect.sizeDelta().x, 300);
  tutorial.Back();
  EXPECT_EQ(image.sprite, tutorial.sprites[1]);
}

TEST(HelpPopup, BlocksTheBoardAndSwingsItsArrowUntilClosed) {
  test::TestBoard board;
  GameObject& popup = board.test().Create("HelpPopup");
  GameObject& arrow = board.test().Create("Arrow", &popup);
  popup.AddComponent<HelpPopup>().arrow = &arrow;
  board.test().RunFrames(1);
  EXPECT_TRUE(board.board().DragBlocked());
  board.test().RunFor(0.25);
  // A quarter of a second in, the arrow should be partway through its swing, so a range is checked
  // rather than an exact position.
  const float x = arrow.transform().localPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 180);
  popup.GetComponent<HelpPopup>()->NextButtonUp();
  EXPECT_FALSE(popup.activeSelf());
}

TEST(Offlineleadboard, ShowsTheBestScoreOfTheChosenLevelWhileShown) {
  test::FreshStore store;
  test::TestWorld test(test::TestWorld::kSeed, Services{.store = &store.store()});
  store.store().SetInt("OpenLevel", 7);
  store.store().SetInt("Score7", 4200);
  GameObject& board = test.Create("Offlineleadboard");
  // The object is inactive while the component is added, so its label is set before it is first
  // shown.
  board.SetActive(false);
  auto& label = test.Create("Score", &board).AddComponent<Label>();
  board.AddComponent<Offlineleadboard>().label = &label;
  board.SetActive(true);
  EXPECT_EQ(label.text, "4200");
  // Hiding the board must clear the text, so no old score is left in the label.
  board.SetActive(false);
  EXPECT_EQ(label.text, "");
}

}  // namespace
}  // namespace m3
