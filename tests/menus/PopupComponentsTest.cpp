/*
 * Checks the popups: paging through the tutorial, the help popup's hold on the board, the best
 * score panel, and the closing of menus. The close tests share a fixture that builds popups under
 * a parent, opens them and closes them through their AnimationManager. They separate what a close
 * does within the call, such as the click and the new level state, from the shrinking that needs
 * time to pass. Checks made with no frame in between are therefore deliberate.
 */
#include <gtest/gtest.h>

#include "menus/AnimationManager.h"
#include "menus/HelpPopup.h"
#include "menus/Offlineleadboard.h"
#include "menus/Tutorial.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/PopupParts.h"
#include "support/TestBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The tests give each picture a different width, which identifies it by name and lets the page's
// size show which picture is up.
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

  // Going back from the first page keeps index 0, but still puts that page's picture on the image.
  tutorial.Back();  // already on the first
  EXPECT_EQ(tutorial.i, 0);
  EXPECT_EQ(image.sprite, tutorial.sprites[0]);
  // Four presses over three pictures go 1, 2, 2, 2.
  for (int press = 0; press < 4; ++press)
    tutorial.Next();
  EXPECT_EQ(tutorial.i, 2);  // stays on the last
  EXPECT_EQ(image.sprite, tutorial.sprites[2]);
  // The page takes the size of its picture, here the 300 of the third.
  EXPECT_EQ(rect.sizeDelta().x, 300);
  // One step back reaches the second picture at once, so the extra presses at the end were not
  // stored up.
  tutorial.Back();
  EXPECT_EQ(image.sprite, tutorial.sprites[1]);
}

TEST(HelpPopup, BlocksTheBoardAndSwingsItsArrowUntilClosedThenGivesTheBoardBack) {
  test::TestBoard board;
  GameObject& popup = board.test().Create("HelpPopup");
  GameObject& arrow = board.test().Create("Arrow", &popup);
  popup.AddComponent<HelpPopup>().arrow = &arrow;
  // The board is checked for the block once the popup has had a frame.
  board.test().RunFrames(1);
  EXPECT_TRUE(board.board().DragBlocked());
  board.test().RunFor(0.25);
  // The arrow starts at 0 and must be under way after a quarter of a second. A range is checked,
  // so the test does not depend on the exact course of the swing.
  const float x = arrow.transform().localPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 180);
  // Hiding the popup and releasing the board both happen within this call, without a frame.
  popup.GetComponent<HelpPopup>()->NextButtonUp();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_FALSE(board.board().DragBlocked());
}

TEST(Offlineleadboard, ShowsTheBestScoreOfTheChosenLevelWhileShown) {
  test::FreshStore store;
  test::TestWorld test(test::TestWorld::kSeed, Services{.store = &store.store()});
  store.store().SetInt("OpenLevel", 7);
  store.store().SetInt("Score7", 4200);
  GameObject& board = test.Create("Offlineleadboard");
  // Hidden until its label is assigned, because the score is read during the showing: level 7 is
  // open, so "Score7" supplies 4200.
  board.SetActive(false);
  auto& label = test.Create("Score", &board).AddComponent<Label>();
  board.AddComponent<Offlineleadboard>().label = &label;
  board.SetActive(true);
  EXPECT_EQ(label.text, "4200");
  board.SetActive(false);
  // Hiding the panel empties the label again.
  EXPECT_EQ(label.text, "");
}

// Popups as the scene builds them, under a parent that can be hidden, with the level controller
// and the sound bank.
class PopupCloseTest : public ::testing::Test {
 protected:
  GameObject& Add(const char* name, PopupShow show = PopupShow::Stays) {
    return AddPopup(board.world(), name, parent, {900, 700}, show);
  }
  // Shown, and past its show animation.
  GameObject& Open(const char* name) {
    GameObject& popup = Add(name);
    popup.SetActive(true);
    t().RunFor(0.3);
    return popup;
  }
  static AnimationManager& Manager(GameObject& popup) {
    return *popup.GetComponent<AnimationManager>();
  }
  test::TestWorld& t() { return board.test(); }
  LevelManager& level() { return board.board(); }
  int Clicks() { return t().audio().PlayedCount("click"); }

  test::TestBoard board;
  // Declared after the board because its initialiser already creates an object in the board's
  // world.
  GameObject& parent = t().Create("AnimatedScreens");
};

TEST_F(PopupCloseTest, AClosedMenuShrinksAwayWhileItsCloseHappensAtOnceAndOnlyOnce) {
  GameObject& menu = Open("MenuComplete");
  level().gameStatus(GameState::WaitAfterClose);
  // Clicks are compared with this count, so that earlier ones do not matter.
  const int clicks = Clicks();
  Manager(menu).CloseMenu();
  // The state has moved from WaitAfterClose to Map before any time passes; the shrinking does not
  // delay it.
  EXPECT_EQ(level().gameStatus(), GameState::Map);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(t().audio().PlayedCount("swish1"), 1);
  t().RunFor(0.1);
  EXPECT_TRUE(menu.activeInHierarchy());
  EXPECT_LT(menu.transform().localScale().x, 0.95f);

  // Closed again while it shrinks: no click, and the level state is not entered again.
  level().gameStatus(GameState::WaitAfterClose);
  // The state was set back to WaitAfterClose so that a second entry would be visible as a change
  // to Map.
  Manager(menu).CloseMenu();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(level().gameStatus(), GameState::WaitAfterClose);
  // This is 0.2 s after the first close. At 0.1 s the menu was still there, so a second call that
  // restarted the shrinking would leave it shown here.
  t().RunFor(0.1);
  EXPECT_FALSE(menu.activeSelf());

  // Shown again, it opens at full size and closes as before.
  menu.SetActive(true);
  t().RunFor(0.3);
  // The earlier close had scaled the menu down, so opening has to bring it back to full size.
  EXPECT_FLOAT_EQ(menu.transform().localScale().x, 1);
  Manager(menu).CloseMenu();
  EXPECT_EQ(Clicks(), clicks + 2);
  EXPECT_EQ(level().gameStatus(), GameState::Map);
  t().RunFor(0.2);
  EXPECT_FALSE(menu.activeSelf());
}

TEST_F(PopupCloseTest, OnlyAShownPopupThatDoesNotPassAwayByItselfShrinksAway) {
  struct Case {
    const char* name;
    PopupShow show;
    bool parentShown;
    bool shrinks;
  };
  const Case cases[] = {
      {"waits to be closed", PopupShow::Stays, true, true},
      {"finishes opening", PopupShow::FinishesOpen, true, true},
      {"passes away", PopupShow::Passes, true, false},
      {"under a hidden parent", PopupShow::Stays, false, false},
  };
  for (const Case& c : cases) {
    GameObject& popup = Add(c.name, c.show);
    popup.SetActive(true);
    t().RunFor(0.1);
    parent.SetActive(c.parentShown);
    Manager(popup).CloseMenu();
    // Checked straight after the call: a popup that shrinks is still active, the others are
    // already off. This is the popup's own flag, so a hidden parent alone would not make it false.
    EXPECT_EQ(popup.activeSelf(), c.shrinks) << c.name;
    // The parent is shown again so that the shrinking can finish and the next case starts alike.
    parent.SetActive(true);
    t().RunFor(0.2);
    EXPECT_FALSE(popup.activeSelf()) << c.name;
  }
}

// The level state a close sets may hide the level and its result menus with it.
TEST_F(PopupCloseTest, AMenuHiddenWithItsParentWhileClosingStaysHiddenWhenTheParentIsBack) {
  GameObject& menu = Open("MenuFailed");
  Manager(menu).CloseMenu();
  // Short enough to hide the parent in the middle of the shrinking.
  t().RunFor(0.05);
  parent.SetActive(false);
  t().RunFor(0.5);
  parent.SetActive(true);
  // If hiding the parent merely paused the close, the menu would come back half shrunk. Its own
  // flag must be off as well, or showing the parent would show it too.
  EXPECT_FALSE(menu.activeInHierarchy());
  EXPECT_FALSE(menu.activeSelf());

  // Its close has ended: shown again, it closes again.
  menu.SetActive(true);
  t().RunFor(0.3);
  const int clicks = Clicks();
  // The shrinking was cut off before its end, so a new click here proves that hiding also cleared
  // the guard against a second close.
  Manager(menu).CloseMenu();
  EXPECT_EQ(Clicks(), clicks + 1);
  t().RunFor(0.2);
  EXPECT_FALSE(menu.activeSelf());
}

}  // namespace
}  // namespace m3
