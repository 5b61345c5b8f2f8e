#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "support/DestructionBoard.h"

namespace m3 {
namespace {

using test::DestructionBoard;

// Long enough for every destroy animation, effect and replacement piece to finish.
constexpr double kSettle = 1.5;

class DestroyItem : public ::testing::Test {
 protected:
  DestructionBoard board_;
};

TEST_F(DestroyItem, AnOrdinaryPieceLeavesItsCellAtOnceAndGoesWhenItsAnimationEnds) {
  board_.LayOut("0 1 2/3 4 0");
  // A Ref turns false once its piece is destroyed, which the wait further down relies on; a raw
  // pointer would dangle.
  Ref<Item> piece = board_.PieceAt(1, 0);
  piece->DestroyItem();
  // The text drops the piece as soon as it is being destroyed, though the object lives on until
  // its animation ends.
  EXPECT_EQ(board_.Layout(), "0 . 2/3 4 0");
  EXPECT_TRUE(piece->destroying);
  EXPECT_EQ(piece->square.get(), &board_.At(1, 0));  // it keeps its cell
  EXPECT_TRUE(board_.level().DragBlocked());
  EXPECT_FALSE(board_.level().IsAllDestoyFinished());

  // Still in the middle of the animation: the piece must exist and must not be reported as hidden
  // yet.
  board_.test().RunFor(0.2);
  ASSERT_TRUE(piece);
  EXPECT_FALSE(piece->animationFinished);
  EXPECT_FALSE(board_.level().itemsHided);
  ASSERT_TRUE(board_.test().RunUntil([&] { return !piece; }, 1));
  EXPECT_TRUE(board_.level().itemsHided);
  EXPECT_TRUE(board_.level().IsAllDestoyFinished());
  EXPECT_EQ(board_.Layout(), "0 . 2/3 4 0");
}

TEST_F(DestroyItem, ASecondCallDoesNothing) {
  board_.LayOut("0 1h 2/3 4 0");
  Item& plain = *board_.PieceAt(0, 1);
  plain.DestroyItem(true, "", true);
  // No time has passed, so the piece still exists and a second pass through its destruction would
  // show as a second effect.
  plain.DestroyItem(true, "", true);
  EXPECT_EQ(board_.Effects("Replace(Clone)"), 1);
  Item& striped = *board_.PieceAt(1, 0);
  striped.DestroyItem();
  striped.DestroyItem();
  EXPECT_EQ(board_.Played("strippedExplosion"), 1);
  EXPECT_EQ(board_.Effects("Stripes(Clone)"), 1);
}

TEST_F(DestroyItem, TheReplaceEffectOnlyWhenAsked) {
  board_.LayOut("0 1 2");
  board_.PieceAt(0, 0)->DestroyItem(true, "", false);
  EXPECT_EQ(board_.Effects("Replace(Clone)"), 0);
  board_.PieceAt(1, 0)->DestroyItem(true, "", true);
  EXPECT_EQ(board_.Effects("Replace(Clone)"), 1);
  board_.test().RunFor(kSettle);
  // The effect removes itself; one left behind would still be counted here.
  EXPECT_EQ(board_.Effects("Replace(Clone)"), 0);
}

TEST_F(DestroyItem, APendingKindLeavesANewPieceOfThatKindAndColourInTheCell) {
  struct Case {
    ItemsTypes next;
    int32_t laid;
    int32_t colour;
    std::string sprite;
  };
  // Stripes and packages take over the colour of the piece they replace, so a 1 leaves a striped
  // 1. The bomb is the exception: laid as 2, it comes out with kBombColor.
  for (const Case& c : {Case{ItemsTypes::PACKAGE, 2, 2, art::PackageSprite(2)},
                        Case{ItemsTypes::HORIZONTAL_STRIPPED, 1, 1, art::StripedSprite(1, true)},
                        Case{ItemsTypes::VERTICAL_STRIPPED, 3, 3, art::StripedSprite(3, false)},
                        Case{ItemsTypes::BOMB, 2, kBombColor, art::kColorBomb}}) {
    SCOPED_TRACE(c.sprite);
    // A board for each case, so that no piece or pending animation of the last one carries over.
    DestructionBoard board;
    board.LayOut("0 1 2/3 " + std::to_string(c.laid) + " 0");
    Ref<Item> old = board.PieceAt(1, 1);
    old->nextType = c.next;
    old->DestroyItem(true);
    // Waits for both, the old piece gone and the cell filled again, without assuming which comes
    // first.
    ASSERT_TRUE(board.test().RunUntil([&] { return !old && board.PieceAt(1, 1); }, 1));
    board.test().RunFor(kSettle);
    Item& special = *board.PieceAt(1, 1);
    EXPECT_EQ(special.currentType, c.next);
    // The pending kind must not pass to the new piece, or destroying that one would leave yet
    // another.
    EXPECT_EQ(special.nextType, ItemsTypes::NONE);
    EXPECT_EQ(special.COLOR, c.colour);
    EXPECT_EQ(test::SpriteOf(special), c.sprite);
    EXPECT_EQ(special.transform().position(), board.At(1, 1).transform().position());
    EXPECT_FALSE(special.falling);
  }
}

TEST_F(DestroyItem, TheTimeBonusMarkerAddsFiveSecondsOnlyWhilePlayingOnATimedLevel) {
  struct Case {
    LIMIT limit;
    GameState state;
    int limitAfter;
    bool flies;
  };
  // From a limit of 30, only the first case gains time: 30 + 5 = 35. In the bonus after a win the
  // marker flies but adds nothing, and on a level limited by moves it does neither.
  for (const Case c : {Case{LIMIT::TIME, GameState::Playing, 35, true},
                       Case{LIMIT::TIME, GameState::PreWinAnimations, 30, true},
                       Case{LIMIT::MOVES, GameState::Playing, 30, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + static_cast<int>(c.limit));
    DestructionBoard board;
    board.LayOut("0 1 2");
    board.level().limitType = c.limit;
    board.level().Limit = 30;
    board.level().gameStatus(c.state);
    Item& piece = *board.PieceAt(1, 0);
    Ref<GameObject> marker =
        board.world().Instantiate(kTimeBonusTemplate, {}, 0, &piece.gameObject());
    marker->SetName("5sec");
    piece.DestroyItem();
    EXPECT_EQ(board.level().Limit, c.limitAfter);
    // A flying marker is cut loose from the piece and has no parent; otherwise it stays a child
    // and goes along with the piece.
    EXPECT_EQ(marker->parent() == nullptr, c.flies);
    auto* fly = marker->GetComponentInChildren<Animation>();
    ASSERT_TRUE(fly);
    EXPECT_EQ(fly->IsPlaying("5secfly"), c.flies);
    board.test().RunFor(kSettle);
    EXPECT_FALSE(marker);
    EXPECT_EQ(board.level().Limit, c.limitAfter);  // once only
  }
}

TEST_F(DestroyItem, HitsItsCellOnceAndSpecialPiecesDoNotWaitForTheirAnimation) {
  board_.LayOut({"20 20 20"}, "0 B I");
  // Later checks count down from this number, so they do not depend on how the layout's blocks are
  // counted.
  const int blocks = board_.level().TargetBlocks();
  board_.PieceAt(1, 0)->DestroyItem();
  board_.PieceAt(2, 0)->DestroyItem();
  EXPECT_EQ(board_.level().TargetBlocks(), blocks - 2);  // inside the call
  EXPECT_TRUE(board_.At(1, 0).block.empty());
  board_.PieceAt(0, 0)->DestroyItem();
  EXPECT_EQ(board_.level().TargetBlocks(), blocks - 2);  // after its animation
  board_.test().RunFor(kSettle);
  // The ordinary piece hits its cell only now, which takes the count from two fewer to three
  // fewer.
  EXPECT_EQ(board_.level().TargetBlocks(), blocks - 3);
  EXPECT_EQ(board_.Layout(), ". . .");
}

TEST_F(DestroyItem, AColourBombActsOnlyInTheEndOfLevelBonus) {
  // Every plain piece is of colour 1, whichever the bonus draws.
  board_.LayOut("1 1 B/1 0p 1");
  board_.level().gameStatus(GameState::Playing);
  board_.PieceAt(2, 0)->DestroyItem();
  board_.test().RunFor(kSettle);
  EXPECT_EQ(board_.Layout(), "1 1 ./1 0p 1");
  EXPECT_EQ(board_.Played("colorBombExpl"), 0);

  // A second board is needed because the first has already lost its bomb.
  DestructionBoard bonus;
  bonus.LayOut("1 1 B/1 0p 1");
  bonus.level().gameStatus(GameState::PreWinAnimations);
  bonus.PieceAt(2, 0)->DestroyItem();
  bonus.test().RunFor(kSettle);
  // The package survives: its colour is 0, and the bomb took the pieces of colour 1.
  EXPECT_EQ(bonus.Layout(), ". . ./. 0p .");
  EXPECT_EQ(bonus.Played("colorBombExpl"), 1);
}

class LineEffects : public ::testing::Test {
 protected:
  DestructionBoard board_;
};

TEST_F(LineEffects, AStripeClearsItsLineButColourBombsAndIngredients) {
  struct Case {
    const char* before;
    int col;
    int row;
    const char* after;
  };
  for (const Case& c : {
           // The first case fires along row 1 and takes the 1 and the striped piece itself. The
           // second fires down column 1, where the bomb at the top stays and the three cells below
           // it empty.
           Case{"0 1 2 3/1 2h B I/3 0 1 2", 1, 1, "0 1 2 3/. . B I/3 0 1 2"},
           Case{"0 B 2/1 2v 3/I 0 1/2 1 0", 1, 1, "0 B 2/1 . 3/I . 1/2 . 0"},
       }) {
    SCOPED_TRACE(c.before);
    DestructionBoard board;
    board.LayOut(c.before);
    board.PieceAt(c.col, c.row)->DestroyItem();
    // A striped piece's line is gone before the call returns.
    EXPECT_EQ(board.Layout(), c.after);
    EXPECT_EQ(board.Played("strippedExplosion"), 1);
    board.test().RunFor(kSettle);
    // The same text after settling shows that nothing falls or is refilled on these boards.
    EXPECT_EQ(board.Layout(), c.after);
  }
}

TEST_F(LineEffects, CrossingStripesClearTheRowThenTheOtherPiecesColumn) {
  board_.LayOut("0 1 2 3/1 2h 0 3v/3 0 1 2/2 3 0 1");
  board_.PieceAt(1, 1)->DestroyItem();
  // 2h at column 1 clears row 1 and so reaches 3v at column 3, which clears its own column from
  // top to bottom. Both lines are done before the call returns, hence two sounds.
  EXPECT_EQ(board_.Layout(), "0 1 2 ./. . . ./3 0 1 ./2 3 0 .");
  EXPECT_EQ(board_.Played("strippedExplosion"), 2);
}

TEST_F(LineEffects, TheBeamLiesAlongTheLineAndTheRocketBurns) {
  board_.LayOut("0 1h 2/3 4v 0/1 2 3/4 0 1");
  board_.PieceAt(1, 0)->DestroyItem();  // its row reaches nothing striped
  ASSERT_EQ(board_.Effects("Stripes(Clone)"), 1);
  board_.PieceAt(1, 1)->DestroyItem();
  std::vector<float> turns;
  for (GameObject* root : board_.world().roots())
    if (root->name() == "Stripes(Clone)") turns.push_back(root->transform().rotation());
  // The beam is unturned for a row and turned by 90 for a column. The comparison counts on roots()
  // listing the row's beam, made first, before the column's.
  EXPECT_EQ(turns, (std::vector<float>{0, 90}));

  // An ordinary piece can clear its row as well: the rocket adds a fire instead of a third beam,
  // but plays the same sound.
  board_.PieceAt(0, 3)->DestroyHorizontalRocket();
  EXPECT_EQ(board_.Effects("Fire(Clone)"), 1);
  EXPECT_EQ(board_.Effects("Stripes(Clone)"), 2);
  EXPECT_EQ(board_.Played("strippedExplosion"), 3);
  EXPECT_EQ(board_.Layout(), ". . ./3 . 0/1 . 3/. . .");
  board_.test().RunFor(kSettle);
  EXPECT_EQ(board_.Effects("Stripes(Clone)") + board_.Effects("Fire(Clone)"), 0);
}

TEST_F(LineEffects, ALineHitsTheSolidBlocksInItOnlyWhenStriped) {
  // The solid block has no neighbour that a destroyed piece would hit.
  for (const bool striped : {true, false}) {
    SCOPED_TRACE(striped);
    DestructionBoard board;
    // The solid block lies at column 2 of the top row, beyond a cell that holds no pieces, so the
    // stripe has to carry on across the gap to hit it.
    board.LayOut({"10 00 14", "10 10 10"}, striped ? "0h . ./0 1 2" : "0 . ./0 1 2");
    board.PieceAt(0, 0)->DestroyItem();
    board.test().RunFor(kSettle);
    EXPECT_EQ(board.At(2, 0).type, striped ? SquareTypes::EMPTY : SquareTypes::SOLIDBLOCK);
  }
}

TEST_F(LineEffects, APackageAtACornerClearsItsTwoByTwoBlockAfterATenthOfASecond) {
  board_.LayOut("2p 1 2 3/1 2 3 0/3 0 1 2");
  Ref<Item> package = board_.PieceAt(0, 0);
  package->DestroyItem();
  // Inside the call only the package itself leaves the board; its neighbours wait for the
  // explosion.
  EXPECT_EQ(board_.Layout(), ". 1 2 3/1 2 3 0/3 0 1 2");
  EXPECT_EQ(board_.Played("destroyPackage"), 0);
  // Just past the delay of 0.1 s. The full block of three by three is cut off by the corner, which
  // leaves columns 0 and 1 of rows 0 and 1.
  board_.test().RunFor(0.12);
  EXPECT_EQ(board_.Layout(), ". . 2 3/. . 3 0/3 0 1 2");
  EXPECT_EQ(board_.Played("destroyPackage"), 1);
  EXPECT_EQ(board_.Played("explosion"), 1);
  GameObject* firework = board_.world().Find("Firework(Clone)");
  ASSERT_TRUE(firework);
  EXPECT_EQ(firework->GetComponentInChildren<ParticleSystem>()->startColor,
            board_.level().scoresColors.at(2));
  board_.test().RunFor(kSettle);
  EXPECT_FALSE(package);
  EXPECT_FALSE(board_.world().Find("Firework(Clone)"));
  EXPECT_EQ(board_.Layout(), ". . 2 3/. . 3 0/3 0 1 2");
}

TEST_F(LineEffects, APackageSparesColourBombsAndIngredientsAndFiresStripes) {
  board_.LayOut("0 1 2 3/1 2p B 0/3h I 1 2/2 0 3 1");
  board_.PieceAt(1, 1)->DestroyItem();
  board_.test().RunFor(kSettle);
  // The package clears columns 0 to 2 of rows 0 to 2 except the bomb and the ingredient. That sets
  // off 3h in row 2, which also takes the 2 at column 3, outside the package's reach.
  EXPECT_EQ(board_.Layout(), ". . . 3/. . B 0/. I . ./2 0 3 1");
}

TEST_F(LineEffects, PiecesActOnTheBoardOfTheLevelThatMadeThem) {
  board_.LayOut("0 1h 2/3 2p 0/1 2 3");
  // A piece that asked the controller started last for its board would do its damage here, so this
  // layout must come through unchanged.
  DestructionBoard later;  // its controller started last
  later.LayOut("0 1 2/3 4 0/1 2 3");
  board_.PieceAt(1, 0)->DestroyItem();
  board_.PieceAt(1, 1)->DestroyItem();
  board_.test().RunFor(kSettle);
  EXPECT_EQ(board_.Layout(), ". . ./. . ./. . .");
  EXPECT_EQ(later.Layout(), "0 1 2/3 4 0/1 2 3");
}

TEST_F(LineEffects, EveryPieceOfAColourGoesWithTheReplaceEffect) {
  board_.LayOut("0 1 2/3 1h B/2 I 1");
  // The colour comes from the argument, not from the piece called: that piece is a 0 and stays.
  board_.PieceAt(0, 0)->DestroyColor(1);
  EXPECT_EQ(board_.Played("colorBombExpl"), 1);
  EXPECT_EQ(board_.Effects("Replace(Clone)"), 2);  // the ordinary ones
  board_.test().RunFor(kSettle);
  // The striped piece fired its row, which spares the bomb.
  EXPECT_EQ(board_.Layout(), "0 . 2/. . B/2 I .");
}

class BoardDestruction : public ::testing::Test {
 protected:
  static std::vector<std::string> Tokens(const std::vector<Item*>& pieces) {
    std::vector<std::string> tokens;
    // A missing piece becomes "." instead of being left out, so the position of each entry still
    // tells its cell.
    for (const Item* piece : pieces)
      tokens.push_back(piece ? std::to_string(piece->COLOR) : ".");
    return tokens;
  }
  DestructionBoard board_;
};

TEST_F(BoardDestruction, ItemsAroundRepeatTheEdgeCells) {
  board_.LayOut("0 1 2/3 4 5/6 7 .");
  using V = std::vector<std::string>;
  // The block is read row by row, with positions past the edge clamped. Around the corner cell the
  // rows are 0, 0, 1 and so are the columns, which gives 0 0 1 twice and then 3 3 4.
  EXPECT_EQ(Tokens(board_.level().GetItemsAround(board_.At(0, 0))),
            (V{"0", "0", "1", "0", "0", "1", "3", "3", "4"}));
  EXPECT_EQ(Tokens(board_.level().GetItemsAround(board_.At(1, 1))),
            (V{"0", "1", "2", "3", "4", "5", "6", "7", "."}));
  EXPECT_EQ(Tokens(board_.level().GetItemsAround(board_.At(2, 2))),
            (V{"4", "5", "5", "7", ".", ".", "7", ".", "."}));
}

TEST_F(BoardDestruction, ItemsCrossLeaveOutTheExceptionsAndFilterByColour) {
  board_.LayOut("0 1 2/3 . 5/6 1 8");
  LevelManager& level = board_.level();
  Item* left = board_.PieceAt(0, 1);
  Item* below = board_.PieceAt(1, 2);
  struct Case {
    const Square* cell;
    std::vector<Item*> except;
    // With -1 there is no filter and a cell without a piece stays in the list; with a colour such
    // cells drop out.
    int colour;
    std::vector<std::string> expected;
  };
  // Left, right, above, below; a lookup past the edge clamps back to the cell itself.
  const std::vector<Case> cases = {
      {&board_.At(1, 1), {}, -1, {"3", "5", "1", "1"}},
      {&board_.At(1, 1), {left}, -1, {"5", "1", "1"}},
      {&board_.At(1, 1), {below}, 1, {"1"}},
      {&board_.At(1, 1), {}, 7, {}},
      {&board_.At(0, 1), {}, -1, {"3", ".", "0", "6"}},
      {&board_.At(1, 0), {}, 1, {"1"}},
  };
  for (size_t at = 0; at < cases.size(); ++at) {
    const Case& c = cases[at];
    SCOPED_TRACE(at);
    // In the last case, column 1 of row 0 with colour 1, left is 0, right is 2 and below is no
    // piece. Only the lookup above remains, clamped to the cell's own 1.
    EXPECT_EQ(Tokens(level.GetItemsCross(*c.cell, c.except, c.colour)), c.expected);
  }
}

TEST_F(BoardDestruction, ExtraItemsAreEveryKindButTheOrdinary) {
  board_.LayOut("0 1h B/2p I 3v");
  std::vector<int> kinds;
  for (const Item* piece : board_.level().GetAllExtraItems())
    kinds.push_back(static_cast<int>(piece->currentType));
  // Sorted so that the order in which the board lists its pieces does not matter; the ordinary
  // kind would show up as an extra number.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BoardDestruction, DestroyItemsKeepsTheIngredients) {
  for (const bool withoutEffects : {true, false}) {
    SCOPED_TRACE(withoutEffects);
    DestructionBoard board;
    board.LayOut({"20 20 20", "20 20 20"}, "0 1h I/2p B J");
    const int blocks = board.level().TargetBlocks();
    board.level().DestroyItems(withoutEffects);
    EXPECT_EQ(board.Layout(), ". . I/. . J");
    board.test().RunFor(kSettle);
    EXPECT_EQ(board.Layout(), ". . I/. . J");
    EXPECT_EQ(board.world().FindGameObjectsWithTag("Item").size(), 2u);
    // Only a real destruction hits the cells and fires the special pieces.
    EXPECT_EQ(board.Played("strippedExplosion"), withoutEffects ? 0 : 1);
    // Four pieces go and four cells are hit. The cells under the two ingredients keep their
    // blocks, even though the line of 1h runs across one of them.
    EXPECT_EQ(board.level().TargetBlocks(), withoutEffects ? blocks : blocks - 4);
  }
}

TEST_F(BoardDestruction, SmoothDestroyFadesThePieceOutInASecond) {
  board_.LayOut({"20 20"}, "0 1h");
  Ref<Item> piece = board_.PieceAt(1, 0);
  const int blocks = board_.level().TargetBlocks();
  piece->SmoothDestroy();
  EXPECT_EQ(board_.Layout(), "0 .");
  board_.test().RunFor(0.1);
  EXPECT_EQ(piece->anim->currentStateName(), "disAppear");
  // Now at 0.9 s the piece must still exist; the next step reaches 1.1 s, past the end of the
  // fade.
  board_.test().RunFor(0.8);
  EXPECT_TRUE(piece);
  board_.test().RunFor(0.2);
  EXPECT_FALSE(piece);
  // Fading out is no real destruction: the cell is not hit, and the striped piece does not fire.
  EXPECT_EQ(board_.level().TargetBlocks(), blocks);
  EXPECT_EQ(board_.Played("strippedExplosion"), 0);
  EXPECT_EQ(board_.Layout(), "0 .");
}

TEST_F(BoardDestruction, AllDestroyFinishedWaitsForTaggedPiecesAndTheirAnimations) {
  board_.LayOut("0 1");
  EXPECT_TRUE(board_.level().IsAllDestoyFinished());
  Item& piece = *board_.PieceAt(0, 0);
  piece.DestroyItem();
  EXPECT_FALSE(board_.level().IsAllDestoyFinished());
  // Called by hand to stand for the end of the animation, so the check turns true without any time
  // passing.
  piece.SetAnimationDestroyingFinished();
  EXPECT_TRUE(board_.level().IsAllDestoyFinished());
  EXPECT_TRUE(board_.level().itemsHided);

  // The tag alone counts: this object was never put in a cell, yet it holds the check up while it
  // is active.
  GameObject& stray = board_.test().Create("Stray");
  stray.SetTag("Item");
  EXPECT_FALSE(board_.level().IsAllDestoyFinished());
  stray.SetActive(false);  // hidden objects are not found by tag
  EXPECT_TRUE(board_.level().IsAllDestoyFinished());
}

}  // namespace
}  // namespace m3
