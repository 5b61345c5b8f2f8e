/*
 * Walks through the how-to-play book as a player would: opened from the level-start menu, paged
 * back and forth, closed and opened again. The fixture builds the whole game scene on a temporary
 * level, clears the daily-rewards popup out of the way and opens the menu. Presses are taps at a
 * button's position, and the results are read from the book's page number, picture, caption and
 * piece.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "art/ArtKit.h"
#include "art/SoundKit.h"
#include "menus/Tutorial.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/GameScene.h"
#include "scene/SoundBank.h"
#include "sound/SoundBase.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The game scene on the map, with the level-start menu open.
class TutorialPopupTest : public ::testing::Test {
 protected:
  // The order matters: the level file is written before the scene is built, and the daily-rewards
  // popup, which shows after the first frame, is closed before the menu is opened and given time
  // to appear.
  TutorialPopupTest() {
    std::filesystem::create_directories(assets_.path() / "Levels");
    std::ofstream(assets_.path() / "Levels" / "1.txt")
        << "MODE 0\nSIZE 3/3\nLIMIT 0/10\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
           "10 10 10\n10 10 10\n10 10 10\n";
    SoundBase::Instance = nullptr;
    // Static, so it is synthesised once and outlives each world that plays from it.
    static const SoundKit sounds;
    CreateSoundBase(test_.world(), sounds);
    BuildGameScene(test_.world(), test::PaintedArt(), nullptr);
    // A fixed clock, 20000 days after the epoch, keeps whatever depends on the date the same on
    // every run.
    InitScript::Instance->localClock = [] {
      return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    };
    test_.RunFrames(1);
    TapOn(FindChildOf(test_.world(), "DailyRewardsPortrait", "Canvas/Panel/Close"));
    menu_ = FindChildOf(test_.world(), "CanvasGlobal", "MenuPlay");
    tutorial_ = FindChildOf(test_.world(), "CanvasGlobal", "Tutorial");
    menu_->SetActive(true);
    test_.RunFor(0.3);
  }
  ~TutorialPopupTest() override { LevelManager::THIS = nullptr; }

  // Works by position, so the button must be showing; the check makes a hidden one fail here and
  // not as a tap that does nothing.
  void TapOn(const GameObject* button) {
    ASSERT_TRUE(IsShown(button));
    test_.Tap(button->transform().position());
  }
  // The picture-book opened from the level-start menu, past its opening.
  Tutorial& OpenBook() {
    TapOn(menu_->FindChild("Image/HowToPlay"));
    test_.RunFor(0.3);
    return *tutorial_->GetComponent<Tutorial>();
  }
  void Press(const char* button) { TapOn(tutorial_->FindChild(std::string("Image/") + button)); }
  const SpriteRef& Picture() {
    return tutorial_->FindChild("Image/Page/Picture")->GetComponent<UiImage>()->sprite;
  }
  // Refers to the label's live text, so a caller that wants to compare it after a page turn has to
  // copy it first.
  const std::string& Caption() {
    return tutorial_->FindChild("Image/Caption")->GetComponent<Label>()->text;
  }
  GameObject* Piece() { return tutorial_->FindChild("Image/Page/Picture/Piece"); }

  // The members depend on one another in this order: the resources read from the folder, and the
  // world is given pointers to the resources and the store. It is destroyed before they are.
  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed,
                        Services{.store = &store_.store(), .resources = &resources_}};
  GameObject* menu_ = nullptr;
  GameObject* tutorial_ = nullptr;
};

TEST_F(TutorialPopupTest, HowToPlayOnTheLevelMenuOpensTheBookAtItsFirstPage) {
  Tutorial& book = OpenBook();
  EXPECT_TRUE(IsShown(tutorial_));
  EXPECT_FALSE(menu_->activeSelf());
  EXPECT_EQ(book.i, 0);
  EXPECT_EQ(Picture()->name, art::TutorialSprite(0));
  EXPECT_FALSE(Caption().empty());
  EXPECT_FALSE(Piece()->activeSelf());  // the first page makes no special piece
}

// The pages run from 0 to 4. `Back` on the first and `Next` on the last stay where they are, and
// the table tries both ends.
TEST_F(TutorialPopupTest, BackAndNextPageWithinTheBookAndItsWordsAndPieceFollow) {
  Tutorial& book = OpenBook();
  struct Step {
    const char* button;
    int page;
  };
  const Step steps[] = {{"Back", 0}, {"Next", 1}, {"Next", 2}, {"Next", 3},
                        {"Next", 4}, {"Next", 4}, {"Back", 3}};
  std::string lastCaption = Caption();
  int lastPage = 0;
  for (const Step& step : steps) {
    Press(step.button);
    const std::string where = std::string(step.button) + " to " + std::to_string(step.page);
    EXPECT_EQ(book.i, step.page) << where;
    EXPECT_EQ(Picture()->name, art::TutorialSprite(step.page)) << where;
    // The caption must change exactly when the page does: a turned page with the old words fails,
    // and so does a press at either end that alters them.
    EXPECT_EQ(Caption() != lastCaption, step.page != lastPage) << where;
    const std::string piece = art::TutorialPieceSprite(step.page);
    ASSERT_EQ(Piece()->activeSelf(), !piece.empty()) << where;
    if (!piece.empty()) {
      EXPECT_EQ(Piece()->GetComponent<UiImage>()->sprite->name, piece) << where;
    }
    lastCaption = Caption();
    lastPage = step.page;
  }
}

TEST_F(TutorialPopupTest, CloseHidesTheBookWhichOpensAgainAtTheFirstPage) {
  Tutorial& book = OpenBook();
  Press("Next");
  Press("Next");
  ASSERT_EQ(book.i, 2);
  Press("Close");
  // On its way out, the book takes no presses.
  tutorial_->FindChild("Image/Next")->GetComponent<Button>()->onClick.Invoke();
  // The button's handler was called directly while the book was closing; the page stays at 2
  // although the book is still on screen.
  EXPECT_EQ(book.i, 2);
  EXPECT_TRUE(IsShown(tutorial_));
  test_.RunFor(0.3);
  EXPECT_FALSE(tutorial_->activeSelf());

  // Opening the book hid the menu, so it has to be shown again before its button can be tapped.
  menu_->SetActive(true);
  test_.RunFor(0.3);
  OpenBook();
  EXPECT_EQ(book.i, 0);
  EXPECT_EQ(Picture()->name, art::TutorialSprite(0));
}

}  // namespace
}  // namespace m3
