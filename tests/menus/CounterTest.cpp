/*
 * Checks what the counter labels write, how they warn when little time or few moves remain, and
 * how the moves icon picks its picture. The fixture puts values into a level controller, a store
 * and static fields, lets frames pass, and reads back text, colours, scale and sound counts. A
 * label's object name selects the value it shows, and the text is written during a frame, so a
 * value has to be set before the frame whose result is checked. LevelManager::Score is static and
 * outlives a test, which is why it is zeroed both before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/Counter_.h"
#include "menus/MovesLabel.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "progress/InitScript.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

constexpr Color kNormalOutline{0.5803922f, 0.23921569f, 0.37254903f, 1};
constexpr Color kWarningText{0.84705883f, 0, 0, 1};

// Labels with a counter beside a level controller and the sound bank, on a clock of quarter
// seconds so that the 30 s guards are reached quickly.
class Counter : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::Score = 0;
    board_.test().runtime().SetFrameDelta(0.25);
  }
  void TearDown() override { LevelManager::Score = 0; }

  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Store& store() { return board_.world().store(); }

  // The starting text is a marker: a label that still reads "as placed" after a frame was left
  // alone by its counter. The name given here goes to the object and decides which value is shown.
  Label& AddLabel(const std::string& name) {
    GameObject& object = test().Create(name);
    Label& label = object.AddComponent<Label>();
    label.text = "as placed";
    object.AddComponent<Counter_>();
    return label;
  }

  // The time warning depends on the limit kind, the seconds and the game state, so all three are
  // set together. MovesLimit leaves the state untouched, because the moves tests do not vary it.
  void TimeLimit(int seconds, GameState state = GameState::Playing) {
    level().limitType = LIMIT::TIME;
    level().Limit = seconds;
    level().GameStatus = state;
  }
  void MovesLimit(int moves) {
    level().limitType = LIMIT::MOVES;
    level().Limit = moves;
  }

  // Red text with a white outline is the warning. A label that does not match must have the
  // complete normal look, so one that changed only halfway, such as red text in the normal
  // outline, records a failure here besides returning false.
  static bool Warns(const Label& label) {
    if (label.color == kWarningText && label.outlineColor == Color::White()) return true;
    EXPECT_EQ(label.color, Color::White());
    EXPECT_EQ(label.outlineColor, kNormalOutline);
    return false;
  }

  test::TestBoard board_;
};

TEST_F(Counter, TimeLeftReadsMinutesAndSecondsAtTheSmallerScale) {
  Label& label = AddLabel("Limit");
  struct Case {
    int seconds;
    const char* text;
  };
  // 75 s is 1 * 60 + 15, hence "01:15". Minutes are padded to two digits but not carried into
  // hours, so 6000 s reads "100:00".
  for (const Case& c : {Case{75, "01:15"}, Case{600, "10:00"}, Case{6000, "100:00"},
                        Case{59, "00:59"}, Case{0, "00:00"}}) {
    SCOPED_TRACE(c.seconds);
    TimeLimit(c.seconds);
    test().RunFrames(1);
    EXPECT_EQ(label.text, c.text);
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 0.68f);
    EXPECT_FLOAT_EQ(label.transform().localScale().y, 0.68f);
    EXPECT_FLOAT_EQ(label.transform().localScale().z, 0.68f);
  }

  // The same label was just left at scale 0.68 by the time cases, so this also proves that the
  // scale is restored when the limit kind changes.
  MovesLimit(12);  // moves are written whole, at full size
  test().RunFrames(1);
  EXPECT_EQ(label.text, "12");
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 1);
}

TEST_F(Counter, TheLastThirtySecondsOfPlayTurnRedAndSoundTheTimeOut) {
  Label& label = AddLabel("Limit");
  test().RunFor(31);  // past the first 30 s of the clock, so the first warning sounds at once
  struct Case {
    int seconds;
    GameState state;
    bool warns;
  };
  // The limit of 30 s is inclusive: 31 stays normal and 30 warns. Pause and PreFailed have few
  // enough seconds but the wrong state. They follow the red cases, so they also show that the
  // normal colours come back.
  for (const Case& c : {Case{31, GameState::Playing, false}, Case{30, GameState::Playing, true},
                        Case{1, GameState::Playing, true}, Case{30, GameState::Pause, false},
                        Case{5, GameState::PreFailed, false}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, state " << static_cast<int>(c.state));
    label.gameObject().SetActive(false);  // showing it again resets the sound guard
    label.gameObject().SetActive(true);
    // The sound bank counts over the whole test, so each case compares with the count taken just
    // before its own frame.
    const int before = test().audio().PlayedCount("timeOut");
    TimeLimit(c.seconds, c.state);
    test().RunFrames(1);
    EXPECT_EQ(Warns(label), c.warns);
    EXPECT_EQ(test().audio().PlayedCount("timeOut") - before, c.warns ? 1 : 0);
  }
}

TEST_F(Counter, TheTimeOutSoundsAtMostOnceEveryThirtySeconds) {
  Label& label = AddLabel("Limit");
  TimeLimit(20);
  test().RunFor(29);  // red from the start, silent in the clock's first 30 s
  EXPECT_TRUE(Warns(label));
  EXPECT_EQ(test().audio().PlayedCount("timeOut"), 0);
  // The clock now stands at 30.5 s, just past the first guard, and the first sound has played.
  test().RunFor(1.5);
  EXPECT_EQ(test().audio().PlayedCount("timeOut"), 1);
  // At 59.75 s less than 30 s have passed since that first sound, so the label is red but silent.
  test().RunFor(29.25);
  EXPECT_EQ(test().audio().PlayedCount("timeOut"), 1);
  // At 60.75 s the guard has run out again and a second sound is due.
  test().RunFor(1);
  EXPECT_EQ(test().audio().PlayedCount("timeOut"), 2);
}

TEST_F(Counter, FiveMovesLeftAlertOnceUntilMovesAreBoughtBack) {
  Label& label = AddLabel("Limit");
  const auto alerts = [this] { return test().audio().PlayedCount("alert"); };
  // Six is one above the threshold. Several frames are run so that an alert repeated on every
  // frame would show in the count.
  MovesLimit(6);
  test().RunFrames(3);
  EXPECT_FALSE(Warns(label));
  EXPECT_EQ(alerts(), 0);

  // Five is already low. Three frames at that value give one alert, so the guard holds from frame
  // to frame.
  MovesLimit(5);
  test().RunFrames(3);
  EXPECT_TRUE(Warns(label));
  EXPECT_EQ(alerts(), 1);
  // Falling further while already low is not a new warning; the count stays at 1.
  MovesLimit(2);
  test().RunFrames(3);
  EXPECT_EQ(alerts(), 1);

  MovesLimit(7);  // extra moves: back to normal, the guard cleared
  test().RunFrames(1);
  EXPECT_FALSE(Warns(label));
  // One frame at seven moves was enough to clear the guard, so dropping to five again counts as a
  // fresh warning.
  MovesLimit(5);
  test().RunFrames(1);
  EXPECT_TRUE(Warns(label));
  EXPECT_EQ(alerts(), 2);

  // Shown again, the label alerts again even while the moves stay low.
  label.gameObject().SetActive(false);
  label.gameObject().SetActive(true);
  test().RunFrames(1);
  EXPECT_EQ(alerts(), 3);
}

TEST_F(Counter, EachNameShowsItsLiveValue) {
  // The open level selects the best score: 7 leads to "Score7" and so to 900. Reading "Score0"
  // instead would give 55.
  store().SetInt("OpenLevel", 7);
  store().SetInt("Score7", 900);
  store().SetInt("Score0", 55);  // another level's best score
  level().SetTargetBlocks(12);
  level().ingrCountTarget = {3, 4};
  level().star1 = 1500;
  LevelManager::Score = 4321;
  InitScript::Gems = 12;
  InitScript::Coins = 7;
  struct Case {
    const char* name;
    const char* text;
  };
  // The limit is not set in this test, so "30" is the one the board starts with, written as moves;
  // as a time it would read "00:30". "Score1" and "TargetDescription" resemble names that do show
  // a value, yet must be left alone.
  const Case cases[] = {
      {"Score", "4321"},       {"BestScore", "Best score:900"},
      {"Limit", "30"},         {"TargetBlocks", "12"},
      {"TargetIngr1", "3"},    {"TargetIngr2", "4"},
      {"TargetScore", "1500"}, {"Level", "Level - 7"},
      {"LevelGame", "7"},      {"Lifes", "as placed"},  // no progress controller here
      {"Gems", "12"},          {"Coins", "7"},
      {"Score1", "as placed"}, {"TargetDescription", "as placed"},
  };
  // Kept in the order of the cases, so an index into one is an index into the other. The checks at
  // the end rely on this: 0 is the score, 1 the best score, 3 the blocks and 7 the level.
  std::vector<Label*> labels;
  for (const Case& c : cases)
    labels.push_back(&AddLabel(c.name));
  test().RunFrames(1);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(labels[i]->text, cases[i].text) << cases[i].name;

  // Every frame: a change shows in the next one.
  LevelManager::Score = 4331;
  level().SetTargetBlocks(11);
  store().SetInt("OpenLevel", 8);
  test().RunFrames(1);
  EXPECT_EQ(labels[0]->text, "4331");
  // Nothing is stored under "Score8", so the best score falls back to 0 when the open level moves
  // on.
  EXPECT_EQ(labels[1]->text, "Best score:0");
  EXPECT_EQ(labels[3]->text, "11");
  EXPECT_EQ(labels[7]->text, "Level - 8");
}

TEST_F(Counter, WithoutALevelControllerOnlyItsValuesAreLeftAlone) {
  // The frame lets the destruction take effect before THIS is tested. The assertion stops the test
  // there, since the later checks mean nothing while a controller exists.
  test().world().Destroy(&level().gameObject());
  test().RunFrames(1);
  ASSERT_FALSE(LevelManager::THIS);
  Label& limit = AddLabel("Limit");
  Label& goal = AddLabel("TargetScore");
  Label& score = AddLabel("Score");
  Label& levelNumber = AddLabel("Level");
  LevelManager::Score = 80;
  test().RunFrames(1);
  EXPECT_EQ(limit.text, "as placed");
  EXPECT_EQ(goal.text, "as placed");
  // The score is static and the level number comes from the store, so both are still written. No
  // open level was stored here, which gives 0.
  EXPECT_EQ(score.text, "80");
  EXPECT_EQ(levelNumber.text, "Level - 0");
}

TEST_F(Counter, TheGoalTextFollowsTheGoalKind) {
  // The position in this list is tied to the goal: points, blocks, ingredients, then pieces.
  const std::vector<std::string> texts = {"Get points, Get them all", "Clear the blocks",
                                          "Bring them down", "Collect the pieces"};
  struct Case {
    Target target;
    std::vector<std::string> descriptions;
    const char* text;
    float fontSize;
  };
  // For a score goal, star1 is inserted after every "Get", so the first text receives 1500 twice.
  // Only the ingredient text changes the font size, and with no text to show the size stays at 44
  // too.
  const Case cases[] = {
      {Target::SCORE, texts, "Get 1500 points, Get 1500 them all", 44},
      {Target::SCORE, {"Get points"}, "Get 1500 points", 44},
      {Target::BLOCKS, texts, "Clear the blocks", 44},
      {Target::INGREDIENT, texts, "Bring them down", 130},
      {Target::COLLECT, texts, "Collect the pieces", 44},
      // Texts the scene does not give leave the label as it is.
      {Target::COLLECT, {"Get points", "b", "c"}, "as placed", 44},
      {Target::INGREDIENT, {}, "as placed", 44},
  };
  level().star1 = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "goal " << static_cast<int>(c.target) << ", "
                                    << c.descriptions.size() << " texts");
    Label& label = AddLabel("TargetDescription1");
    label.fontSize = 44;
    level().target = c.target;
    level().targetDiscriptions = c.descriptions;
    test().RunFrames(1);
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.fontSize, c.fontSize);
    test().world().Destroy(&label.gameObject());
  }
}

TEST(MovesLabel, ShowsTheTimeIconForATimeLimitAndTheMovesIconOtherwise) {
  test::TestBoard board;
  const auto sprite = [](const char* name) {
    auto made = std::make_shared<Sprite>();
    made->name = name;
    return SpriteRef(made);
  };
  GameObject& icon = board.test().Create("MovesIcon");
  // Hidden during setup, so that the picture is chosen on showing, once both sprites are in place:
  // index 0 for moves, 1 for time.
  icon.SetActive(false);
  UiImage& image = icon.AddComponent<UiImage>();
  icon.AddComponent<MovesLabel>().sprites = {sprite("moves"), sprite("time")};

  struct Case {
    LIMIT limit;
    const char* sprite;
  };
  // The choice is made inside SetActive, with no frame run. Hiding the icon after each case makes
  // the next showing choose again.
  for (const Case& c : {Case{LIMIT::TIME, "time"}, Case{LIMIT::MOVES, "moves"}}) {
    board.board().limitType = c.limit;
    icon.SetActive(true);
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name, c.sprite);
    icon.SetActive(false);
  }

  // Without a level controller the icon is left as it is.
  board.board().limitType = LIMIT::TIME;
  // The limit now asks for the time picture while the icon still holds "moves" from the last case,
  // so finding "moves" afterwards proves that no choice was made.
  board.world().Destroy(&board.board().gameObject());
  board.test().RunFrames(1);
  icon.SetActive(true);
  EXPECT_EQ(image.sprite->name, "moves");
}

}  // namespace
}  // namespace m3
