/*
 * Checks what LevelManager does when its state is set through gameStatus, and how keys and touches
 * act in those states. The fixture puts a level file and a fresh store behind a test board and
 * hangs hidden popups and map objects around it. A test seeds the store or the controller's
 * fields, enters a state, runs frames where input has to be handled, then reads the results back
 * from the store, the log, the popups and the time scale.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/Square.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/Templates.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "support/TestBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using test::TestBoard;

// A controller with a store and level files, and the scene objects the states look up.
class GameStates : public ::testing::Test {
 protected:
  // The popups start hidden, so an active one later proves that a state or key opened it.
  GameStates() {
    std::filesystem::create_directories(assets_.path() / "Levels");
    // Level 3 is the level the open-level test loads. SIZE 3/3 makes nine squares and three rocket
    // columns, though only two rows of cells are listed. The two 20s count one block each and the
    // 50 counts two, which gives the expected 4.
    WriteLevel(
        3, "MODE 3\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n20 50 10\n10 10 20\n");
    GameObject& canvas = test().Create("Canvas");
    prePlay_ = &test().Create("PrePlay", &canvas);
    prePlay_->SetActive(false);
    GameObject& canvasGlobal = test().Create("CanvasGlobal");
    boostShop_ = &test().Create("BoostShop", &canvasGlobal);
    boostShop_->SetActive(false);
    alert_ = &test().Create("Alert");
    alert_->SetActive(false);
    level().AlertPopup = alert_;
    level().Level = &test().Create("Level");
    level().LevelsMap = &test().Create("LevelsMap");
  }
  void WriteLevel(int number, const std::string& text) {
    std::ofstream(assets_.path() / "Levels" / (std::to_string(number) + ".txt")) << text;
  }
  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Store& store() { return store_.store(); }
  // Takes two frames, one with the key down and one after its release, so the next call counts as
  // a new press.
  void Press(Key key) {
    test().runtime().KeyDown(key);
    test().RunFrames(1);
    test().runtime().KeyUp(key);
    test().RunFrames(1);
  }

  // Declaration order matters: the board holds pointers to the store and the resources, and the
  // resources read from the folder. Members are built top down and destroyed bottom up, so the
  // board comes last and goes first.
  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::FreshStore store_;
  TestBoard board_{Services{.store = &store_.store(), .resources = &resources_}};
  GameObject* prePlay_ = nullptr;
  GameObject* boostShop_ = nullptr;
  GameObject* alert_ = nullptr;
};

TEST_F(GameStates, AnOpenLevelTestGoesStraightIntoThePreparedLevel) {
  store().SetInt("OpenLevel", 3);
  store().SetInt("OpenLevelTest", 2);
  level().gameStatus(GameState::Map);
  EXPECT_EQ(level().gameStatus(), GameState::PrepareGame);
  // The default of -1 tells a stored 0 from a missing key: the request is reset, not deleted.
  EXPECT_EQ(store().GetInt("OpenLevelTest", -1), 0);
  EXPECT_EQ(level().currentLevel, 3);
  EXPECT_TRUE(test().log().Contains("Current Level - 3"));
  EXPECT_EQ(level().TargetBlocks(), 4);  // two blocks and a double block
  EXPECT_TRUE(prePlay_->activeSelf());
  EXPECT_TRUE(level().Level->activeSelf());
  EXPECT_FALSE(level().LevelsMap->activeSelf());
  EXPECT_EQ(level().squaresArray.size(), 9u);
  EXPECT_EQ(level().rocketXPos.size(), 3u);
}

TEST_F(GameStates, OnTheMapTheBackKeyOpensTheAlertUnlessAMenuIsUp) {
  level().gameStatus(GameState::Map);
  boostShop_->SetActive(true);
  Press(Key::Back);
  // The log line proves the key was handled, so the alert stayed hidden because of the open shop
  // and not because the press got lost.
  EXPECT_TRUE(test().log().Contains("Return"));
  EXPECT_FALSE(alert_->activeSelf());
  boostShop_->SetActive(false);
  Press(Key::Back);
  EXPECT_TRUE(alert_->activeSelf());
  Press(Key::Back);  // already up: nothing more
  EXPECT_TRUE(alert_->activeSelf());
  level().ClosePopup();
  EXPECT_FALSE(alert_->activeSelf());
}

// The keys run in sequence without a reset: L acts in Pause, M leaves Pause for PreFailed, and W
// then wins even from PreFailed.
TEST_F(GameStates, TheDevelopmentKeysActInAnyState) {
  level().developerKeys = true;
  level().gameStatus(GameState::Pause);
  Press(Key::L);
  EXPECT_EQ(level().Limit, 1);
  Press(Key::M);
  EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
  Press(Key::W);
  EXPECT_EQ(level().gameStatus(), GameState::PreWinAnimations);
  EXPECT_TRUE(test().log().Contains("PreWin"));
}

TEST_F(GameStates, TheDevelopmentKeysActOnlyWithTheDeveloperSetting) {
  struct KeyCase {
    const char* name;
    Key key;
    // Tells whether this key's own effect has happened; lambdas without captures convert to this
    // plain function pointer.
    bool (*acted)(const LevelManager&);
  };
  const KeyCase keys[] = {
      {"Space", Key::Space, [](const LevelManager& l) { return l.isFromNoMatch; }},
      {"W", Key::W,
       [](const LevelManager& l) { return l.gameStatus() == GameState::PreWinAnimations; }},
      {"L", Key::L, [](const LevelManager& l) { return l.Limit == 1; }},
      {"M", Key::M, [](const LevelManager& l) { return l.gameStatus() == GameState::PreFailed; }},
  };
  for (const bool developer : {false, true}) {
    for (const KeyCase& c : keys) {
      SCOPED_TRACE(std::string(c.name) + (developer ? " with" : " without") + " the setting");
      // All eight cases share one controller, so state, limit and flag are set back first;
      // otherwise an effect left by the previous key could pass for this one's.
      level().developerKeys = developer;
      level().gameStatus(GameState::Pause);
      level().Limit = 20;
      level().isFromNoMatch = false;
      Press(c.key);
      EXPECT_EQ(c.acted(level()), developer);
      if (!developer) {
        EXPECT_EQ(level().gameStatus(), GameState::Pause);
        EXPECT_EQ(level().Limit, 20);
      }
    }
  }
}

TEST_F(GameStates, PauseFreezesTimeAndPlayingStartsItAgain) {
  level().gameStatus(GameState::Pause);
  EXPECT_EQ(test().world().time().timeScale, 0);
  level().gameStatus(GameState::Playing);
  EXPECT_EQ(test().world().time().timeScale, 1);
}

TEST_F(GameStates, TheFirstVisitOfLevelOneShowsItsDemoOnceAndGrantsTheBomb) {
  test().world().templates().Register("Demo1Small",
                                      [](GameObject& root) { root.SetName("Demo1Small"); });
  level().Level1DemoSmall = "Demo1Small";
  level().HelpCanParent = &test().Create("HelpCanParent");
  level().currentLevel = 1;
  level().gameStatus(GameState::Playing);
  EXPECT_TRUE(test().log().Contains("First Time Level1"));
  ASSERT_TRUE(level().CurrentHelpScreen);
  EXPECT_EQ(level().CurrentHelpScreen->parent(), level().HelpCanParent.get());
  EXPECT_EQ(store().GetInt("Bomb"), 1);

  // The back key is swallowed while the demo is up.
  level().gameStatus(GameState::Map);
  // On the map this key would otherwise open the alert, so a hidden alert shows that the demo took
  // it.
  Press(Key::Back);
  EXPECT_FALSE(alert_->activeSelf());

  level().dragBlocked = true;
  level().HideDemoInstruction();
  // The help screen reference is checked only after a frame has run, which gives the closed demo
  // time to go.
  test().RunFrames(1);
  EXPECT_FALSE(level().CurrentHelpScreen);
  EXPECT_FALSE(level().dragBlocked);
  EXPECT_EQ(store().GetInt("Demo1"), 1);
  level().gameStatus(GameState::Playing);
  EXPECT_EQ(test().log().Count("First Time Level1"), 1);
}

TEST_F(GameStates, LevelTwentySixFreezesTimeUntilItsInstructionIsClosed) {
  GameObject& panel = test().Create("Instruction");
  panel.SetActive(false);
  level().InstructionPanel = &panel;
  level().currentLevel = 26;
  level().gameStatus(GameState::Playing);
  EXPECT_TRUE(panel.activeSelf());
  // Playing normally sets the scale to 1; here it stays 0 until the panel is closed.
  EXPECT_EQ(test().world().time().timeScale, 0);
  level().HideBombInstruction();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(test().world().time().timeScale, 1);
  EXPECT_TRUE(test().log().Contains("CL - 26"));
}

TEST_F(GameStates, TheBackKeyOverADemoScreenAlsoSkipsThatFramesTouch) {
  board_.Build(test::LevelText({"10 10 10", "10 10 10"}));
  level().GenerateNewItems(false);
  test().RunFor(1.1);  // the pieces' start and the board's slide-in
  level().currentLevel = 5;
  level().gameStatus(GameState::Playing);
  GameObject& demo = test().Create("Demo");
  level().CurrentHelpScreen = &demo;
  Item& piece = *board_.At(1, 1).item;
  const Vector2 screen = test().world().WorldToScreen(piece.transform().position());
  struct Case {
    const char* name;
    bool demoShown;
    bool backKey;
    bool dragStarts;
  };
  for (const Case& c : {Case{"back key over the demo", true, true, false},
                        Case{"the demo alone", true, false, true},
                        Case{"back key with the demo closed", false, true, true}}) {
    SCOPED_TRACE(c.name);
    demo.SetActive(c.demoShown);
    // No frame runs after KeyUp, so the release and the touch below fall into the same frame.
    // Press would run one in between and the touch would come too late to be skipped.
    if (c.backKey) {
      test().runtime().KeyDown(Key::Back);
      test().RunFrames(1);
      test().runtime().KeyUp(Key::Back);
    }
    test().runtime().PointerDown(screen);  // in the frame of the key's release
    test().RunFrames(1);
    EXPECT_EQ(piece.dragThis, c.dragStarts);
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    // Lifting the pointer ends the drag, so the next case starts with the piece at rest.
    test().runtime().PointerUp(screen);
    test().RunFrames(1);
    EXPECT_FALSE(piece.dragThis);
  }
}

}  // namespace
}  // namespace m3
