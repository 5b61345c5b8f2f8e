#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/BoostBar.h"
#include "scene/UiParts.h"
#include "support/PieceBoard.h"
#include "support/TestArt.h"

namespace m3 {
namespace {

// Stands in for the boost shop: records every boost it is asked to offer.
class ShopRecorder : public Component {
 public:
  std::vector<BoostType> asked;

 protected:
  void Awake() override {
    for (int type = 0; type <= static_cast<int>(BoostType::None); ++type)
      RegisterOperation(SetBoostOperation(static_cast<BoostType>(type)),
                        [this, type] { asked.push_back(static_cast<BoostType>(type)); });
  }
};

// A level in play on a scripted board (none: cells without pieces), with the progress controller,
// the boost bar, the level-start menu's pre-level buttons and a boost shop that records what it is
// asked for.
class BoostBoard {
 public:
  explicit BoostBoard(std::string_view layout = "0 1 2 3/1 2 3 4/2 3 4 0/3 4 0 1",
                      LIMIT limit = LIMIT::MOVES, int levelNumber = 5) {
    test().Create("InitScript").AddComponent<InitScript>();
    GameObject& canvasGlobal = AddCanvas(world(), kGlobalCanvas, nullptr, 10);
    shop = &test().Create(kBoostShop, &canvasGlobal).AddComponent<ShopRecorder>();
    GameObject& levelCanvas = AddCanvas(world(), kLevelCanvas, nullptr, 0);
    AddBoostBar(world(), test::PaintedArt(), level(), levelCanvas);
    menu_ = &AddRect(world(), "BottomAnchor", levelCanvas, ui::kMiddle, {}, {820, 200});
    AddPreLevelBoosts(world(), test::PaintedArt(), *menu_);
    board_.BuildEmpty(4, 4);
    level().limitType = limit;
    level().Limit = 20;
    level().currentLevel = levelNumber;
    if (layout.empty()) return;
    board_.Lay(layout);
    level().gameStatus(GameState::Playing);
    test().RunFrames(2);
  }

  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  World& world() { return board_.world(); }
  Item* PieceAt(int col, int row) { return board_.At(col, row).item.get(); }
  Vector3 CellPos(int col, int row) { return board_.At(col, row).transform().position(); }

  BoostIcon& Bar(BoostType type) {
    for (const Ref<BoostIcon>& boost : level().InGameBoosts)
      if (boost->type == type) return *boost;
    for (GameObject* button : menu_->children())
      if (button->GetComponent<BoostIcon>()->type == type)
        return *button->GetComponent<BoostIcon>();
    ADD_FAILURE() << "no button for " << BoostTypeName(type);
    return *level().emptyBoostIcon;
  }
  int Stored(BoostType type) { return world().store().GetInt(BoostTypeName(type)); }
  void Own(BoostType type, int count) { world().store().SetInt(BoostTypeName(type), count); }
  // The level-start menu over the map, with this board standing in for the next level's.
  void OnTheMap() { level().GameStatus = GameState::Map; }
  // Presses the button and lets its count show.
  void Press(BoostType type) {
    Bar(type).ActivateBoost();
    test().RunFrames(1);
  }

  ShopRecorder* shop = nullptr;

 private:
  test::PieceBoard board_;
  GameObject* menu_ = nullptr;
};

TEST(Boosts, TheLimitsExtraAddsAtOnceAndSpendsOne) {
  struct Case {
    LIMIT limit;
    BoostType boost;
    int added;
  };
  for (const Case& c : {Case{LIMIT::MOVES, BoostType::ExtraMoves, 5},
                        Case{LIMIT::TIME, BoostType::ExtraTime, 30}}) {
    SCOPED_TRACE(BoostTypeName(c.boost));
    BoostBoard board("0 1 2 3/1 2 3 4/2 3 4 0/3 4 0 1", c.limit);
    board.Own(c.boost, 2);
    const int before = board.level().Limit;
    board.Press(c.boost);
    EXPECT_EQ(board.level().Limit, before + c.added);
    EXPECT_EQ(board.Stored(c.boost), 1);
    EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::None);
    for (const Ref<BoostIcon>& boost : board.level().InGameBoosts)
      EXPECT_FALSE(boost->IsLocked()) << BoostTypeName(boost->type);
  }
}

// Every button with none left shows its plus sign and asks the shop for its boost instead.
TEST(Boosts, NoneLeftOpensTheShopOnThatBoostAndChangesNothing) {
  for (BoostType type : {BoostType::ExtraMoves, BoostType::Bomb, BoostType::Hand,
                         BoostType::Random_color, BoostType::Packages, BoostType::Colorful_bomb}) {
    SCOPED_TRACE(BoostTypeName(type));
    BoostBoard board;
    if (type == BoostType::Packages || type == BoostType::Colorful_bomb) board.OnTheMap();
    EXPECT_TRUE(board.Bar(type).gameObject().FindChild("Indicator/Plus")->activeSelf());
    const int clicks = board.test().audio().PlayedCount("click");
    board.Press(type);
    EXPECT_EQ(board.shop->asked, std::vector<BoostType>{type});
    EXPECT_EQ(board.test().audio().PlayedCount("click"), clicks + 1);
    EXPECT_EQ(board.level().Limit, 20);
    EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(board.level().BoostPackage + board.level().BoostColorfullBomb, 0);
    EXPECT_FALSE(board.Bar(type).check);
    EXPECT_EQ(board.Stored(type), 0);
  }
}

TEST(Boosts, ArmingLocksTheBarAndAnotherBoostReplacesTheArmedOneUnspent) {
  BoostBoard board;
  board.Own(BoostType::Bomb, 1);
  board.Own(BoostType::Hand, 1);
  board.Press(BoostType::Bomb);
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::Bomb);
  EXPECT_TRUE(board.test().log().Contains("Type activatedBomb"));
  EXPECT_FALSE(board.Bar(BoostType::Bomb).IsLocked());
  EXPECT_TRUE(board.Bar(BoostType::Hand).IsLocked());
  // A locked button does nothing.
  board.Press(BoostType::Hand);
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::Bomb);
  // The armed button unlocks the bar and stays armed; then the hand replaces it.
  board.Press(BoostType::Bomb);
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::Bomb);
  EXPECT_FALSE(board.Bar(BoostType::Hand).IsLocked());
  board.Press(BoostType::Hand);
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::Hand);
  EXPECT_EQ(board.Stored(BoostType::Bomb), 1);
  EXPECT_EQ(board.Stored(BoostType::Hand), 1);
  // Outside play the bar does nothing.
  board.level().gameStatus(GameState::Pause);
  board.Bar(BoostType::Hand).ActivateBoost();
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::Hand);
}

TEST(Boosts, AnArmedBombDestroysOnlyTheTappedPieceAndTheBoardFalls) {
  BoostBoard board;
  board.Own(BoostType::Bomb, 1);
  board.Press(BoostType::Bomb);
  const Ref<Item> tapped = board.PieceAt(1, 1);
  std::vector<Ref<Item>> others;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      if (col != 1 || row != 1) others.emplace_back(board.PieceAt(col, row));
  const int score = LevelManager::Score;
  board.test().Tap(board.CellPos(1, 1));
  EXPECT_EQ(board.test().audio().PlayedCount("boostBomb"), 1);
  EXPECT_TRUE(board.level().DragBlocked());
  EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::None);
  EXPECT_EQ(board.Stored(BoostType::Bomb), 0);
  EXPECT_FALSE(tapped->dragThis);
  board.test().RunFor(2);
  EXPECT_FALSE(tapped);
  EXPECT_EQ(board.test().audio().PlayedCount("explosion"), 1);
  for (const Ref<Item>& piece : others)
    EXPECT_TRUE(piece);
  EXPECT_EQ(LevelManager::Score, score);  // no score for the bombed piece
  // The cell is filled again and input is free.
  ASSERT_NE(board.PieceAt(1, 1), nullptr);
  EXPECT_FALSE(board.level().DragBlocked());
  EXPECT_EQ(board.world().Find(kBombBoostEffect), nullptr);
}

// A bomb over a colour bomb or an ingredient, and a random colour over a colour bomb, do not fire:
// the tap starts a drag and the boost stays armed.
TEST(Boosts, AnArmedBoostOverAPieceItCannotTakeStartsADrag) {
  struct Case {
    BoostType boost;
    const char* piece;
  };
  for (const Case& c : {Case{BoostType::Bomb, "B"}, Case{BoostType::Bomb, "I"},
                        Case{BoostType::Random_color, "B"}}) {
    SCOPED_TRACE(std::string(BoostTypeName(c.boost)) + " over " + c.piece);
    BoostBoard board(std::string("0 1 2 3/1 ") + c.piece + " 3 4/2 3 4 0/3 4 0 1");
    board.Own(c.boost, 1);
    board.Press(c.boost);
    board.test().runtime().PointerDown(board.world().WorldToScreen(board.CellPos(1, 1)));
    board.test().RunFrames(1);
    EXPECT_TRUE(board.PieceAt(1, 1)->dragThis);
    EXPECT_EQ(board.level().ActivatedBoostType(), c.boost);
    EXPECT_EQ(board.Stored(c.boost), 1);
  }
}

// In the corner the clamped block repeats cells; only the plain pieces of the 2 x 2 corner change.
TEST(Boosts, RandomColourRecoloursOnlyThePlainPiecesAroundTheTappedOne) {
  BoostBoard board("0 1 2 3/1h 2 3 4/2 3 4 0/3 4 0 1");
  board.Own(BoostType::Random_color, 1);
  board.Press(BoostType::Random_color);
  std::map<std::pair<int, int>, int> colours;
  std::map<std::pair<int, int>, Ref<Item>> pieces;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      colours[{col, row}] = board.PieceAt(col, row)->COLOR;
      pieces[{col, row}] = board.PieceAt(col, row);
    }
  board.test().Tap(board.CellPos(0, 0));
  EXPECT_EQ(board.test().audio().PlayedCount("boostColorReplace"), 1);
  EXPECT_EQ(board.Stored(BoostType::Random_color), 0);
  // Checked as the effect ends, before the board's cascade may take new lines away.
  ASSERT_TRUE(
      board.test().RunUntil([&] { return board.test().audio().PlayedCount("explosion") == 1; }, 2));
  int changed = 0;
  for (const auto& [cell, colour] : colours) {
    const Item* piece = pieces[cell].get();
    ASSERT_NE(piece, nullptr);
    const bool corner = cell.first < 2 && cell.second < 2;
    if (!corner || piece->currentType != ItemsTypes::NONE)
      EXPECT_EQ(piece->COLOR, colour) << cell.first << "," << cell.second;
    else if (piece->COLOR != colour)
      ++changed;
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ((pieces[{0, 1}]->currentType), ItemsTypes::HORIZONTAL_STRIPPED);
}

TEST(Boosts, AnArmedHandFiresItsRocketEvenWhileTheBoardIsBlocked) {
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "blocked" : "free");
    BoostBoard board;
    board.Own(BoostType::Hand, 1);
    board.Press(BoostType::Hand);
    board.level().DragBlocked(blocked);
    board.test().Tap(board.CellPos(2, 3));
    EXPECT_EQ(board.level().rocketsFired, 1);
    EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(board.Stored(BoostType::Hand), 0);
    EXPECT_FALSE(board.PieceAt(2, 3) && board.PieceAt(2, 3)->dragThis);
  }
}

// The first-time demos of levels 1 and 2 hold the board; arming closes the demo, frees the board
// and shows the help overlay. Elsewhere a held board arms nothing.
TEST(Boosts, TheFirstLevelsDemoArmsItsBoostWhileTheBoardIsHeld) {
  struct Case {
    int levelNumber;
    BoostType boost;
    const char* seenKey;
    bool arms;
  };
  for (const Case& c :
       {Case{1, BoostType::Bomb, "Demo1", true}, Case{2, BoostType::Hand, "Demo2", true},
        Case{5, BoostType::Bomb, nullptr, false}}) {
    SCOPED_TRACE(c.levelNumber);
    BoostBoard board("0 1 2 3/1 2 3 4/2 3 4 0/3 4 0 1", LIMIT::MOVES, c.levelNumber);
    GameObject& demo = board.test().Create("Demo");
    board.level().CurrentHelpScreen = &demo;
    board.Own(c.boost, 1);
    board.level().DragBlocked(true);
    board.Press(c.boost);
    EXPECT_EQ(board.level().ActivatedBoostType(), c.arms ? c.boost : BoostType::None);
    EXPECT_EQ(board.level().DragBlocked(), !c.arms);
    EXPECT_EQ(IsShown(board.level().boostHelpScreen.get()), c.arms);
    if (!c.arms) continue;
    EXPECT_EQ(board.world().store().GetInt(c.seenKey), 1);
    board.test().RunFrames(1);
    EXPECT_FALSE(board.level().CurrentHelpScreen);
    EXPECT_TRUE(board.test().log().Contains("script was enabled"));
  }
}

// Picked on the level-start menu, packages and stripes land on ten different plain pieces of the
// first board and are spent once; the next board (a reshuffle) gets none.
TEST(Boosts, PreLevelBoostsArePlacedOnTheFirstBoardAndSpentOnce) {
  BoostBoard board("");
  board.OnTheMap();
  board.Own(BoostType::Packages, 2);
  board.Own(BoostType::Stripes, 1);
  board.Own(BoostType::Colorful_bomb, 1);
  board.Press(BoostType::Packages);
  board.Press(BoostType::Stripes);
  board.Press(BoostType::Packages);  // picked already
  EXPECT_TRUE(board.Bar(BoostType::Packages).check);
  EXPECT_EQ(board.level().BoostPackage, 5);
  EXPECT_EQ(board.level().BoostStriped, 5);
  EXPECT_EQ(board.level().BoostColorfullBomb, 0);
  const auto count = [&board] {
    std::map<ItemsTypes, int> kinds;
    for (Item* piece : board.level().GetItems())
      if (piece)
        ++kinds[piece->nextType == ItemsTypes::NONE ? piece->currentType : piece->nextType];
    return kinds;
  };
  // The level-start menu has closed and the pre-play popup too: the first board is made, then
  // one for a reshuffle.
  for (int boardNumber = 1; boardNumber <= 2; ++boardNumber) {
    SCOPED_TRACE(boardNumber);
    board.level().GameStatus = boardNumber == 1 ? GameState::WaitForPopup : GameState::RegenLevel;
    board.level().ReGenLevel();
    board.test().RunFor(2);
    std::map<ItemsTypes, int> kinds = count();
    EXPECT_EQ(kinds[ItemsTypes::PACKAGE], boardNumber == 1 ? 5 : 0);
    EXPECT_EQ(kinds[ItemsTypes::VERTICAL_STRIPPED] + kinds[ItemsTypes::HORIZONTAL_STRIPPED],
              boardNumber == 1 ? 5 : 0);
    EXPECT_EQ(kinds[ItemsTypes::BOMB], 0);
    EXPECT_EQ(board.Stored(BoostType::Packages), 1);
    EXPECT_EQ(board.Stored(BoostType::Stripes), 0);
    EXPECT_EQ(board.Stored(BoostType::Colorful_bomb), 1);
    EXPECT_EQ(board.level().BoostPackage + board.level().BoostStriped, 0);
  }
  // Opening the menu again clears the picks.
  board.Bar(BoostType::Packages).InitBoost();
  EXPECT_FALSE(board.Bar(BoostType::Packages).check);
}

}  // namespace
}  // namespace m3
