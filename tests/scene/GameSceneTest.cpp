#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/SoundKit.h"
#include "menus/AnimationManager.h"
#include "menus/GUIEvents.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/map/MapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/GameScene.h"
#include "scene/SoundBank.h"
#include "sound/SoundBase.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Two collect goals of one colour, so the goal panels merge them.
constexpr const char* kCollectLevel =
    "MODE 1\nSIZE 5/5\nLIMIT 0/10\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
    "COLLECT COUNT 3/2\nCOLLECT ITEMS 2/2\n"
    "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n";

// The game scene, opening a level the way a level opened for testing starts.
class GameSceneTest : public ::testing::Test {
 protected:
  explicit GameSceneTest(GameSceneSettings settings = {}) {
    std::filesystem::create_directories(assets_.path() / "Levels");
    for (int number : {1, 2, 4, 26})
      std::ofstream(assets_.path() / "Levels" / (std::to_string(number) + ".txt")) << kCollectLevel;
    SoundBase::Instance = nullptr;
    static const SoundKit sounds;
    CreateSoundBase(world(), sounds);
    level_ = &BuildGameScene(world(), test::PaintedArt(), nullptr, settings);
    // Lives come back by the wall clock: the tests hold it still.
    InitScript::Instance->localClock = [] {
      return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    };
  }
  void Open(int number) {
    store().SetInt("OpenLevel", number);
    store().SetInt("OpenLevelTest", 1);
    test_.RunFrames(1);
  }
  ~GameSceneTest() override { LevelManager::THIS = nullptr; }

  World& world() { return test_.world(); }
  Store& store() { return store_.store(); }
  LevelManager& level() { return *level_; }
  GameObject* Find(std::string_view root, std::string_view path) {
    return FindChildOf(world(), root, path);
  }
  bool RunUntilState(GameState state, double seconds) {
    return test_.RunUntil([&] { return level().gameStatus() == state; }, seconds);
  }
  void TapOn(const GameObject* button) {
    ASSERT_TRUE(IsShown(button));
    test_.Tap(button->transform().position());
  }
  // A press wherever the button is now, as when the pointer is released on it.
  static void Click(GameObject* button) { button->GetComponent<Button>()->onClick.Invoke(); }

  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed,
                        Services{.store = &store_.store(), .resources = &resources_}};
  LevelManager* level_ = nullptr;
};

TEST_F(GameSceneTest, TheGoalIsShownBeforePlayThenTheBoardComesIn) {
  Open(4);
  ASSERT_EQ(level().gameStatus(), GameState::PrepareGame);
  GameObject* prePlay = Find("Canvas", "PrePlay");
  ASSERT_TRUE(IsShown(prePlay));
  // The popup merges the two goals of one colour into one centred goal.
  EXPECT_EQ(level().ingrCountTarget[0], 5);
  EXPECT_EQ(level().ingrCountTarget[1], 0);
  GameObject* icon1 = prePlay->FindChild("TargetIngr/Ingr1");
  GameObject* icon2 = prePlay->FindChild("TargetIngr/Ingr2");
  EXPECT_TRUE(IsShown(icon1));
  EXPECT_FALSE(icon2->activeSelf());
  EXPECT_EQ(icon1->transform().localPosition().x, 0);
  EXPECT_FALSE(prePlay->FindChild("TargetBlocksPanel")->activeSelf());
  EXPECT_FALSE(prePlay->FindChild("TargetScorePanel")->activeSelf());

  // The popup closes itself; the board is built and slides in, then play begins.
  ASSERT_TRUE(RunUntilState(GameState::WaitForPopup, 3));
  EXPECT_FALSE(prePlay->activeSelf());
  ASSERT_TRUE(RunUntilState(GameState::Playing, 2));
  EXPECT_EQ(level().squaresArray.size(), 25u);
  EXPECT_TRUE(IsShown(level().ingrObject.get()));
  EXPECT_FALSE(IsShown(level().scoreTargetObject.get()));
  EXPECT_TRUE(IsShown(world().Find("Limit")));
}

TEST_F(GameSceneTest, DecliningTheOfferEndsTheLevelAndItsMenuLeadsToTheMap) {
  Open(4);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  level().Limit = 0;
  level().CheckWinLose();
  ASSERT_EQ(level().gameStatus(), GameState::PreFailed);
  GameObject* offer = Find("CanvasGlobal", "PreFailed");
  ASSERT_TRUE(IsShown(offer));

  TapOn(offer->FindChild("GiveUp"));
  // The offer's countdown runs to its end, which ends the level.
  EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
  ASSERT_TRUE(RunUntilState(GameState::GameOver, 1));
  EXPECT_FALSE(offer->activeSelf());
  GameObject* menu = level().LevelFailedScreen.get();
  ASSERT_TRUE(IsShown(menu));
  EXPECT_EQ(menu->name(), "MenuFailed");
  EXPECT_FALSE(level().TryAgainButton->activeSelf());

  test_.RunFor(5.1);
  TapOn(level().TryAgainButton.get());
  EXPECT_EQ(level().gameStatus(), GameState::Map);
  // The life the failure spent starts coming back on the map.
  test_.RunFrames(2);
  EXPECT_EQ(Find("LevelsMap", "MapCanvas/LifeTimer")->GetComponent<Label>()->text, "15:59");
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(level().GameField->activeSelf());
}

TEST_F(GameSceneTest, AWinShowsTheCompleteMenuWithItsStarsOneByOne) {
  Open(4);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  level().stars = 2;
  level().gameStatus(GameState::Win);
  GameObject* menu = level().LevelCompleteScreen.get();
  ASSERT_TRUE(IsShown(menu));
  GameObject* star1 = menu->FindChild("Image/StarAnchor/Star1");
  GameObject* star2 = menu->FindChild("Image/StarAnchor/Star2");
  GameObject* star3 = menu->FindChild("Image/StarAnchor/Star3");
  EXPECT_FALSE(star1->activeSelf());

  ASSERT_TRUE(test_.RunUntil([&] { return star1->activeSelf(); }, 1));
  EXPECT_FALSE(star2->activeSelf());
  EXPECT_EQ(test_.audio().PlayedCount("star0"), 0);
  ASSERT_TRUE(test_.RunUntil([&] { return star2->activeSelf(); }, 1));
  EXPECT_EQ(test_.audio().PlayedCount("star0"), 1);
  test_.RunFor(1);
  EXPECT_EQ(test_.audio().PlayedCount("star1"), 1);
  EXPECT_FALSE(star3->activeSelf());

  test_.RunFor(4);
  TapOn(level().NextButton.get());
  EXPECT_EQ(level().gameStatus(), GameState::Map);
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(GameSceneTest, LevelOnesDemoClosesWithItsButtonAndIsNotShownAgain) {
  Open(1);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  GameObject* demo = level().CurrentHelpScreen.get();
  ASSERT_TRUE(IsShown(demo));
  EXPECT_EQ(demo->parent(), level().HelpCanParent.get());
  TapOn(demo->FindChild("Ok"));
  EXPECT_FALSE(level().CurrentHelpScreen);
  EXPECT_EQ(store().GetInt("Demo1"), 1);
  EXPECT_EQ(store().GetInt("Bomb"), 1);    // the boost the demo grants
  level().gameStatus(GameState::Playing);  // as after a reshuffle
  EXPECT_FALSE(level().CurrentHelpScreen);
}

TEST_F(GameSceneTest, LevelTwentySixWaitsOnItsInstructionThenSwingsTheHintArrow) {
  Open(26);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  ASSERT_TRUE(IsShown(level().InstructionPanel.get()));
  EXPECT_EQ(world().time().timeScale, 0);

  TapOn(level().InstructionPanel->FindChild("Ok"));
  EXPECT_FALSE(level().InstructionPanel->activeSelf());
  EXPECT_EQ(world().time().timeScale, 1);
  GameObject* arrow = level().hintArrow.get();
  ASSERT_TRUE(IsShown(arrow));
  const float startX = arrow->transform().localPosition().x;
  test_.RunFor(0.25);
  EXPECT_NE(arrow->transform().localPosition().x, startX);
  test_.RunFor(5);
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

TEST_F(GameSceneTest, ThePauseMenuFreezesTheLevelAndResumesOrLeavesIt) {
  Open(4);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  GameObject* pause = Find("CanvasGlobal", "MenuPause");
  TapOn(Find("Canvas", "PauseButton"));
  ASSERT_TRUE(IsShown(pause));
  ASSERT_TRUE(RunUntilState(GameState::Pause, 1));
  EXPECT_EQ(world().time().timeScale, 0);

  // A second press while the menu is up only clicks.
  level().gameStatus(GameState::Playing);
  const int clicks = test_.audio().PlayedCount("click");
  GUIEvents::instance->Pause();
  EXPECT_EQ(test_.audio().PlayedCount("click"), clicks + 1);
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  level().gameStatus(GameState::Pause);

  TapOn(pause->FindChild("Image/Continue"));
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  EXPECT_EQ(world().time().timeScale, 1);
  // The menu shrinks away; meanwhile its buttons take no presses.
  const int clicksAfterClose = test_.audio().PlayedCount("click");
  Click(pause->FindChild("Image/Leave"));
  Click(pause->FindChild("Image/Continue"));
  EXPECT_EQ(test_.audio().PlayedCount("click"), clicksAfterClose);
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  EXPECT_TRUE(IsShown(pause));
  test_.RunFor(0.3);
  EXPECT_FALSE(pause->activeSelf());

  TapOn(Find("Canvas", "PauseButton"));
  ASSERT_TRUE(RunUntilState(GameState::Pause, 1));
  TapOn(pause->FindChild("Image/Leave"));
  EXPECT_EQ(level().gameStatus(), GameState::GameOver);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(IsShown(level().LevelFailedScreen.get()));
}

TEST_F(GameSceneTest, TheBackKeyDuringPlayOpensThePauseMenu) {
  Open(4);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  test_.runtime().KeyDown(Key::Back);
  test_.RunFrames(1);
  test_.runtime().KeyUp(Key::Back);
  test_.RunFrames(1);
  EXPECT_TRUE(IsShown(Find("CanvasGlobal", "MenuPause")));
  EXPECT_TRUE(RunUntilState(GameState::Pause, 1));
}

// Popups move in real time: the pause menu also shrinks away while the game stands still.
TEST_F(GameSceneTest, ThePauseMenuClosesWhileTheGameIsPaused) {
  Open(4);
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  GameObject* pause = Find("CanvasGlobal", "MenuPause");
  TapOn(Find("Canvas", "PauseButton"));
  ASSERT_TRUE(RunUntilState(GameState::Pause, 1));
  pause->GetComponent<AnimationManager>()->CloseMenu();
  EXPECT_EQ(world().time().timeScale, 0);
  test_.RunFor(0.3);
  EXPECT_FALSE(pause->activeSelf());
}

TEST_F(GameSceneTest, TheSoundSwitchShowsItsMarkerAndStoresTheVolume) {
  Open(4);
  store().SetInt("Sound", 0);
  store().SetInt("Music", 1);
  GUIEvents::instance->Settings();
  GameObject* settings = Find("CanvasGlobal", "Settings");
  ASSERT_TRUE(IsShown(settings));
  GameObject* soundOff = settings->FindChild("Image/Sound/SoundOff");
  EXPECT_TRUE(soundOff->activeSelf());
  EXPECT_FALSE(settings->FindChild("Image/Music/MusicOff")->activeSelf());

  TapOn(settings->FindChild("Image/Sound"));
  EXPECT_FALSE(soundOff->activeSelf());
  EXPECT_EQ(store().GetInt("Sound"), 1);
  EXPECT_EQ(SoundBase::Instance->audioSource->volume(), 1);
  TapOn(settings->FindChild("Image/Sound"));
  EXPECT_TRUE(soundOff->activeSelf());
  EXPECT_EQ(store().GetInt("Sound"), 0);
  EXPECT_EQ(SoundBase::Instance->audioSource->volume(), 0);
  // Saved as it changes: the next start reads it.
  EXPECT_EQ(store_.Reopen().GetInt("Sound", -1), 0);

  // Closing, the menu's switches take no presses.
  TapOn(settings->FindChild("Image/Close"));
  Click(settings->FindChild("Image/Sound"));
  EXPECT_TRUE(soundOff->activeSelf());
  EXPECT_EQ(store().GetInt("Sound"), 0);
  test_.RunFor(0.3);
  EXPECT_FALSE(settings->activeSelf());
}

// The level-start menu carries the three pre-level boosts and clears their picks each time it
// has opened; the level's bar shows its limit's extra and the boosts that are armed.
TEST_F(GameSceneTest, TheBoostButtonsStandWhereTheLevelAndItsStartMenuLookThemUp) {
  std::vector<BoostType> bar;
  for (const Ref<BoostIcon>& boost : level().InGameBoosts)
    bar.push_back(boost->type);
  EXPECT_EQ(bar,
            (std::vector<BoostType>{BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb,
                                    BoostType::Hand, BoostType::Random_color}));
  EXPECT_EQ(level().emptyBoostIcon->type, BoostType::None);
  Open(4);  // a moves level
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  EXPECT_TRUE(level().InGameBoosts[0]->shown());
  EXPECT_FALSE(level().InGameBoosts[1]->shown());
  for (size_t i = 2; i < level().InGameBoosts.size(); ++i)
    EXPECT_TRUE(level().InGameBoosts[i]->shown());

  GameObject* menu = Find(kGlobalCanvas, kMenuPlay);
  std::vector<BoostIcon*> picks;
  for (const char* path : kPreLevelBoostButtons)
    picks.push_back(menu->FindChild(path)->GetComponent<BoostIcon>());
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0]->type, BoostType::Packages);
  EXPECT_EQ(picks[1]->type, BoostType::Stripes);
  EXPECT_EQ(picks[2]->type, BoostType::Colorful_bomb);
  picks[0]->Check();
  level().BoostPackage = 5;
  menu->SetActive(true);
  test_.RunFor(0.5);
  EXPECT_FALSE(picks[0]->check);
  EXPECT_FALSE(picks[0]->gameObject().FindChild(BoostIcon::kCheckPath)->activeSelf());
  EXPECT_EQ(level().BoostPackage, 0);
}

TEST_F(GameSceneTest, TheLevelStartMenuPreparesTheChosenLevel) {
  store().SetInt("OpenLevel", 4);
  test_.RunFrames(1);
  ASSERT_EQ(level().gameStatus(), GameState::Map);
  // A new player is offered the daily prize over the map first.
  GameObject* daily = Find("DailyRewardsPortrait", "Canvas");
  ASSERT_TRUE(IsShown(daily));
  TapOn(daily->FindChild("Panel/Close"));
  EXPECT_FALSE(IsShown(daily));
  GameObject* menu = Find("CanvasGlobal", "MenuPlay");
  menu->SetActive(true);
  test_.RunFrames(2);
  EXPECT_EQ(menu->FindChild("Image/Level")->GetComponent<Label>()->text, "Level - 4");
  TapOn(menu->FindChild("Image/Play"));
  EXPECT_EQ(level().gameStatus(), GameState::PrepareGame);
  EXPECT_EQ(level().currentLevel, 4);
  test_.RunFor(0.3);
  EXPECT_FALSE(menu->activeSelf());
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// The round a player makes: the map, a level chosen, played to a win, and back to the map, which
// now shows the stars and opens the next level.
TEST_F(GameSceneTest, FromTheMapThroughAWonLevelBackToTheMapWithItsStars) {
  test_.RunFrames(1);
  ASSERT_EQ(level().gameStatus(), GameState::Map);
  TapOn(Find("DailyRewardsPortrait", "Canvas/Panel/Close"));
  EXPECT_EQ(Find("LevelsMap", "MapCanvas/LifeTimer")->GetComponent<Label>()->text, "   Full");
  MapView& map = *MapView::Instance;
  ASSERT_EQ(map.levelCount(), 2);  // levels 1 and 2: the files are numbered without gaps
  EXPECT_TRUE(map.IsOpen(1));
  EXPECT_FALSE(map.IsOpen(2));

  TapOn(map.LevelButton(1));
  EXPECT_EQ(store().GetInt("OpenLevel"), 1);
  GameObject* menu = Find("CanvasGlobal", "MenuPlay");
  ASSERT_TRUE(IsShown(menu));
  TapOn(menu->FindChild("Image/Play"));
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  if (IsShown(level().CurrentHelpScreen.get())) TapOn(level().CurrentHelpScreen->FindChild("Ok"));

  level().PopupScore(150, {}, 0);  // past the first star
  level().gameStatus(GameState::PreWinAnimations);
  ASSERT_TRUE(RunUntilState(GameState::Win, 60));
  EXPECT_GE(store().GetInt("Level.001.StarsCount"), 1);
  test_.RunFor(5.1);
  TapOn(level().NextButton.get());
  ASSERT_EQ(level().gameStatus(), GameState::Map);
  test_.RunFrames(2);
  EXPECT_TRUE(map.IsOpen(2));
  EXPECT_TRUE(map.LevelButton(1)->FindChild("Star1")->activeSelf());
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// A player's game: the developer keys neither give stars on the map nor end a level.
TEST_F(GameSceneTest, ThePlayersGameIgnoresTheDeveloperKeys) {
  test_.RunFrames(1);
  test_.runtime().KeyDown(Key::U);
  test_.RunFrames(1);
  test_.runtime().KeyUp(Key::U);
  test_.RunFrames(1);
  EXPECT_EQ(store().GetInt("Level.001.StarsCount"), 0);
  MapView::Instance->Refresh();
  EXPECT_FALSE(MapView::Instance->IsOpen(2));

  Open(4);
  level().gameStatus(GameState::Map);  // the map is up already: entering it again opens level 4
  ASSERT_TRUE(RunUntilState(GameState::Playing, 5));
  const int limit = level().Limit;
  for (Key key : {Key::L, Key::W, Key::M, Key::Space}) {
    test_.runtime().KeyDown(key);
    test_.RunFrames(1);
    test_.runtime().KeyUp(key);
    test_.RunFrames(1);
  }
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  EXPECT_EQ(level().Limit, limit);
}

// A developer's game, as started with --dev.
class DeveloperGameSceneTest : public GameSceneTest {
 protected:
  DeveloperGameSceneTest() : GameSceneTest({.developerKeys = true}) {}
};

// The developer's shortcut: U gives every level but the last a star, and the map opens them all.
TEST_F(DeveloperGameSceneTest, TheDeveloperKeyUGivesTheLevelsAStar) {
  test_.RunFrames(1);
  test_.runtime().KeyDown(Key::U);
  test_.RunFrames(1);
  test_.runtime().KeyUp(Key::U);
  test_.RunFrames(1);
  EXPECT_EQ(store().GetInt("Level.001.StarsCount"), 1);
  EXPECT_EQ(store().GetInt("Level.002.StarsCount"), 0);  // the last level of this map
  MapView::Instance->Refresh();
  EXPECT_TRUE(MapView::Instance->IsOpen(2));
}

}  // namespace
}  // namespace m3
