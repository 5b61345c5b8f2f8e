/*
 * Follows one piece through its life: the start step, the appear animation, changes of kind, the
 * idle squash and the destroy animation. A kind change passes through three fields: nextType holds
 * the request, ChangeType carries it out once the piece has appeared, and currentType and
 * debugType then both hold the result while nextType returns to NONE. Start takes random numbers,
 * so they must be queued before the first frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/ArtKit.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

using test::PieceBoard;
using test::SpriteOf;

// A 3 x 3 board with three colours; its centre cell's consulted cells are empty.
class ItemTest : public ::testing::Test {
 protected:
  // Three colours leave 0, 1 and 2 as candidates for the centre piece, so a queued candidate index
  // is also the colour it gives.
  ItemTest() {
    board_.BuildEmpty(3, 3);
    board_.board().colorLimit = 3;
  }

  // Returns a piece whose appear animation has ended, the state in which ChangeType acts at once.
  // The colour is queued twice, for the plain draw and for the candidate pick, so the start step
  // ends on the colour asked for. The wait is limited to 2 seconds, and running out of time is
  // reported as a failure.
  Item& Appeared(int colour) {
    Item& piece = board_.Put(1, 1, colour);
    board_.world().random().ScriptInts({colour, colour});
    EXPECT_TRUE(board_.test().RunUntil([&] { return piece.appeared; }, 2));
    return piece;
  }

  PieceBoard board_;
};

TEST_F(ItemTest, StartStepChoosesTheColourAndRecordsTheScale) {
  Item& piece = board_.Put(1, 1, 0, true);
  board_.world().random().ScriptInts({0, 2});  // candidates 0..2: the third
  board_.test().RunFrames(1);
  EXPECT_TRUE(piece.falling);
  EXPECT_EQ(piece.COLOR, 2);
  EXPECT_EQ(SpriteOf(piece), art::PieceSprite(2));
  EXPECT_FLOAT_EQ(piece.xScale, art::kPieceScale);
  EXPECT_FLOAT_EQ(piece.yScale, art::kPieceScale);
  EXPECT_FALSE(piece.gameObject().FindChild("5sec"));
}

// The marker needs a timed level and a third draw of exactly 1. The cases 0 and 27 are the two
// ends of the 28 values and must give nothing, and with a moves limit even a 1 has no effect.
TEST_F(ItemTest, TimeBonusMarkerOneDrawInTwentyEightOnTimedLevels) {
  struct Case {
    LIMIT limit;
    int draw;
    bool marker;
  };
  for (const Case c : {Case{LIMIT::TIME, 1, true}, Case{LIMIT::TIME, 0, false},
                       Case{LIMIT::TIME, 27, false}, Case{LIMIT::MOVES, 1, false}}) {
    SCOPED_TRACE(c.draw);
    PieceBoard board;
    board.BuildEmpty(3, 3);
    board.board().colorLimit = 3;
    board.board().limitType = c.limit;
    Item& piece = board.Put(1, 1, 0, true);
    // The first two numbers go to the colour, so the third is the one that decides the marker.
    board.world().random().ScriptInts({0, 0, c.draw});
    board.test().RunFrames(1);
    GameObject* marker = piece.gameObject().FindChild("5sec");
    ASSERT_EQ(marker != nullptr, c.marker);
    // Cases that expect no marker get here with a null pointer, which must not be followed.
    if (marker) {
      EXPECT_EQ(marker->transform().localScale(), (Vector3{2, 2, 2}));
      EXPECT_EQ(marker->transform().localPosition(), Vector3{});
    }
  }
}

TEST_F(ItemTest, PendingKindAppliedAtStartSitsInItsCell) {
  // Put down as a falling piece, so the checks that falling is off and that it sits exactly on its
  // cell show that applying the kind cancelled the fall.
  Item& piece = board_.Put(1, 1, 1, true);
  piece.nextType = ItemsTypes::PACKAGE;
  // Would give colour 0 if the start step chose a colour; the piece must stay 1 because it has a
  // kind pending.
  board_.world().random().ScriptInts({0, 0});
  board_.test().RunFrames(1);
  EXPECT_EQ(piece.currentType, ItemsTypes::PACKAGE);
  EXPECT_EQ(piece.debugType, ItemsTypes::PACKAGE);
  EXPECT_EQ(piece.nextType, ItemsTypes::NONE);
  EXPECT_FALSE(piece.falling);
  EXPECT_EQ(piece.COLOR, 1);
  EXPECT_EQ(SpriteOf(piece), art::PackageSprite(1));
  EXPECT_EQ(piece.transform().position(), board_.At(1, 1).transform().position());
  // Once the appear animation ends the package starts its idle pulse.
  ASSERT_TRUE(board_.test().RunUntil([&] { return piece.appeared; }, 2));
  EXPECT_TRUE(piece.anim->GetBool("package_idle"));
}

TEST_F(ItemTest, ChangeTypeOnAnAppearedPiece) {
  struct Case {
    ItemsTypes kind;
    int child;
    std::string sprite;
    int color;
    std::string sound;
  };
  // Each kind switches on one child object: 1 for the package, 2 for the horizontal stripe and 3
  // for the vertical one. The bomb's -1 matches no child, so all three must be off. The bomb is
  // also the only kind that changes the colour, to 555, which keeps it out of ordinary colour
  // lines.
  const Case cases[] = {
      {ItemsTypes::HORIZONTAL_STRIPPED, 2, art::StripedSprite(1, true), 1, "appearStipedColorBomb"},
      {ItemsTypes::VERTICAL_STRIPPED, 3, art::StripedSprite(1, false), 1, "appearStipedColorBomb"},
      {ItemsTypes::PACKAGE, 1, art::PackageSprite(1), 1, "appearPackage"},
      {ItemsTypes::BOMB, -1, art::kColorBomb, 555, "appearStipedColorBomb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    PieceBoard board;
    board.BuildEmpty(3, 3);
    board.board().colorLimit = 3;
    Item& piece = board.Put(1, 1, 1);
    board.world().random().ScriptInts({1, 1});
    ASSERT_TRUE(board.test().RunUntil([&] { return piece.appeared; }, 2));
    piece.nextType = c.kind;
    piece.ChangeType();
    // The trigger is still set because no frame has run since ChangeType, so the animator has not
    // used it up yet.
    EXPECT_TRUE(piece.anim->IsTriggerSet("appear"));
    for (int child = 1; child <= 3; ++child)
      EXPECT_EQ(piece.gameObject().GetChild(child)->activeSelf(), child == c.child);
    EXPECT_EQ(piece.currentType, c.kind);
    EXPECT_EQ(piece.debugType, c.kind);
    EXPECT_EQ(piece.nextType, ItemsTypes::NONE);
    EXPECT_EQ(piece.COLOR, c.color);
    EXPECT_EQ(SpriteOf(piece), c.sprite);
    EXPECT_EQ(board.test().audio().PlayedCount(c.sound), 1);
  }
}

TEST_F(ItemTest, ChangeTypeWaitsForTheAppearAnimation) {
  Item& piece = board_.Put(1, 1, 2);
  board_.world().random().ScriptInts({2, 2});
  // One frame runs the start step but leaves the appear animation under way, which is the state
  // this test needs.
  board_.test().RunFrames(1);
  ASSERT_FALSE(piece.appeared);
  piece.nextType = ItemsTypes::PACKAGE;
  piece.ChangeType();
  // The child object is switched on at once; only the change of currentType and of the sprite
  // waits.
  EXPECT_TRUE(piece.gameObject().GetChild(1)->activeSelf());
  board_.test().RunFor(0.1);
  ASSERT_FALSE(piece.appeared);
  EXPECT_EQ(piece.currentType, ItemsTypes::NONE);
  ASSERT_TRUE(board_.test().RunUntil([&] { return piece.appeared; }, 2));
  // Allows a few more frames after the animation ends for the waiting change to go through.
  board_.test().RunFor(0.05);
  EXPECT_EQ(piece.currentType, ItemsTypes::PACKAGE);
  EXPECT_EQ(SpriteOf(piece), art::PackageSprite(2));
}

TEST_F(ItemTest, ChangeToNoKindChangesNothing) {
  Item& piece = Appeared(0);
  piece.nextType = ItemsTypes::NONE;
  piece.ChangeType();
  EXPECT_FALSE(piece.anim->IsTriggerSet("appear"));
  EXPECT_EQ(piece.currentType, ItemsTypes::NONE);
  EXPECT_EQ(SpriteOf(piece), art::PieceSprite(0));
}

TEST_F(ItemTest, TypeWatchFollowsDebugType) {
  Item& piece = Appeared(0);
  // A kind written straight into currentType with no intent behind it stays as written.
  piece.currentType = ItemsTypes::BOMB;
  board_.test().RunFrames(3);
  EXPECT_EQ(piece.currentType, ItemsTypes::BOMB);
  EXPECT_EQ(piece.nextType, ItemsTypes::NONE);
  EXPECT_FALSE(piece.anim->IsTriggerSet("appear"));

  // The kind the piece is meant to have comes back.
  piece.currentType = ItemsTypes::NONE;
  // Now debugType and currentType disagree with a real kind on the debugType side, and a single
  // frame is enough to restore it. In the step above debugType was still NONE, so there was
  // nothing to restore.
  piece.debugType = ItemsTypes::PACKAGE;
  board_.test().RunFrames(1);
  EXPECT_EQ(piece.currentType, ItemsTypes::PACKAGE);
  EXPECT_EQ(SpriteOf(piece), art::PackageSprite(0));

  // Ingredients are left alone.
  piece.currentType = ItemsTypes::INGREDIENT;
  board_.test().RunFrames(3);
  EXPECT_EQ(piece.currentType, ItemsTypes::INGREDIENT);
}

TEST_F(ItemTest, IdleSquashKeepsTheAreaWithinItsBounds) {
  Item& piece = board_.Put(1, 1, 0);
  board_.world().random().ScriptInts({0, 0});
  // Sets the squash speed used in the step size further down.
  board_.world().random().ScriptFloats({0.07f});
  ASSERT_TRUE(board_.test().RunUntil([&] { return piece.appeared; }, 2));
  float lowest = piece.xScale;
  float highest = piece.xScale;
  bool grewBack = false;
  float previous = piece.xScale;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    board_.test().RunFrames(1);
    // What stays constant is the sum of the two scales: whatever x loses, y gains.
    EXPECT_NEAR(piece.xScale + piece.yScale, 2 * art::kPieceScale, 1e-4);
    EXPECT_EQ(piece.transform().localScale(), (Vector3{piece.xScale, piece.yScale, 1}));
    lowest = std::min(lowest, piece.xScale);
    highest = std::max(highest, piece.xScale);
    if (piece.xScale > previous) grewBack = true;
    previous = piece.xScale;
  }
  // One step is 0.07 * 0.02 = 0.0014. The scale turns round only after crossing a bound, so it may
  // pass either end by up to one step. The 0.05 of travel takes about 36 steps each way.
  const float step = 0.07f * 0.02f;
  EXPECT_LT(lowest, art::kPieceScale - 0.05f + step);
  EXPECT_GE(lowest, art::kPieceScale - 0.05f - step);
  EXPECT_LE(highest, art::kPieceScale + step);
  EXPECT_TRUE(grewBack);
}

TEST_F(ItemTest, DestroyAnimationEndsThroughTheRelay) {
  Item& piece = Appeared(0);
  piece.anim->SetTrigger("destroy");
  EXPECT_TRUE(board_.test().RunUntil([&] { return piece.animationFinished; }, 2));
  // The piece must still be in the destroy state when the flag appears, so the flag comes from
  // this animation and not from the earlier one.
  EXPECT_EQ(piece.anim->currentStateName(), "destroy");
}

}  // namespace
}  // namespace m3
