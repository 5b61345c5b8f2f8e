/*
 * Checks how a pooled flower flies to a plain piece and turns it striped. A started flower waits
 * while the level's input is blocked, chooses its piece when input is released, flies there and
 * then frees itself and releases the lock. The stripe is decided at the choice and applied to the
 * piece after landing. The tests take a flower from a filled pool and drive the lock by hand, also
 * covering a board without plain pieces, a second level and a piece that is gone at the landing.
 */
#include <gtest/gtest.h>

#include "battle/Flower.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "support/DestructionBoard.h"

namespace m3 {
namespace {

using test::DestructionBoard;

class FlowerFlight : public ::testing::Test {
 protected:
  // The laid board, the pools filled and the first flower taken.
  Flower& Ready(std::string_view layout) {
    board_.LayOut(layout);
    // Runs past the three seconds after which the pools are filled; before that there would be no
    // flower to take.
    board_.test().RunFor(3.1);
    GameObject* free = level().GetFlowerFromPool();
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a flower.
    EXPECT_NE(free, nullptr);
    return *free->GetComponent<Flower>();
  }
  LevelManager& level() { return board_.level(); }
  // Pooled flowers stay active even when idle, so the renderer's flag is what separates a flying
  // or waiting flower from a free one.
  static bool Busy(const Flower& flower) {
    return flower.gameObject().GetComponent<SpriteRenderer>()->enabled;
  }
  double Now() { return board_.world().time().time; }

  DestructionBoard board_;
};

TEST_F(FlowerFlight, WaitsWhileInputIsBlockedAndPicksItsPieceWhenInputIsReleased) {
  Flower& flower = Ready("1h 2v/3p .");  // no plain piece yet
  // Must be blocked before the flight starts, otherwise the flower would look for a piece at once,
  // find none and free itself.
  level().DragBlocked(true);
  const Vector3 from{4, 3, 0};
  flower.StartFly(from, true);
  EXPECT_TRUE(Busy(flower));
  EXPECT_TRUE(level().CheckFlowerStillFly());
  EXPECT_NE(level().GetFlowerFromPool(), &flower.gameObject());

  board_.test().RunFor(1);
  EXPECT_TRUE(Busy(flower));  // it has not looked for a piece yet
  EXPECT_FALSE(flower.item);
  EXPECT_EQ(flower.transform().position().xy(), from.xy());

  // Added only after the wait, so choosing this piece proves that the search happens at the
  // release and not at the start.
  Item& plain = board_.Put(1, 1, 4);
  level().DragBlocked(false);
  board_.test().RunFrames(1);
  ASSERT_EQ(flower.item.get(), &plain);
  // Either stripe is accepted. The value is kept so the end of the test can check that the piece
  // became what was chosen for it.
  const ItemsTypes striped = plain.nextType;
  EXPECT_TRUE(striped == ItemsTypes::VERTICAL_STRIPPED ||
              striped == ItemsTypes::HORIZONTAL_STRIPPED);

  // Blocks input again in mid-flight, so that the open lock seen after landing must come from the
  // flower.
  level().DragBlocked(true);  // as a cascade would
  ASSERT_TRUE(board_.test().RunUntil([&] { return !level().CheckFlowerStillFly(); }, 1));
  EXPECT_FALSE(level().DragBlocked());
  EXPECT_FALSE(flower.gameObject().GetComponent<ParticleSystem>()->isPlaying());
  const Vector2 landed = flower.transform().position().xy() - plain.transform().position().xy();
  EXPECT_LT(landed.Magnitude(), 1e-4f);
  board_.test().RunFor(1);
  EXPECT_EQ(plain.currentType, striped);
  // The flower is the first in the pool, so getting it back shows that it counts as free again.
  EXPECT_EQ(level().GetFlowerFromPool(), &flower.gameObject());
}

TEST(FlowerSpeed, FiftyUnitsASecondWhenDirectOtherwiseFive) {
  constexpr float kDistance = 10;
  // Ten units take 0.2 s at the direct speed and 2 s at the other. Each case needs a new board,
  // because the first flight turns the only plain piece striped.
  for (const bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct" : "not direct");
    DestructionBoard board;
    board.LayOut("0");
    LevelManager& level = board.level();
    board.test().RunFor(3.1);
    Flower& flower = *level.GetFlowerFromPool()->GetComponent<Flower>();
    const Vector3 target = board.PieceAt(0, 0)->transform().position();
    const double start = board.world().time().time;
    flower.StartFly(target + Vector3{kDistance, 0, 0}, direct);
    ASSERT_TRUE(board.test().RunUntil([&] { return !level.CheckFlowerStillFly(); }, 5));
    // The flight starts one fixed step late and ends one step after the target is reached.
    EXPECT_NEAR(board.world().time().time - start, kDistance / (direct ? 50.0 : 5.0), 0.08);
  }
}

TEST(FlowerLevel, WaitsForAndReleasesTheLockOfItsPoolsLevelWhenAnotherStartedLater) {
  DestructionBoard own;
  own.LayOut("0");
  own.test().RunFor(3.1);
  Flower& flower = *own.level().GetFlowerFromPool()->GetComponent<Flower>();
  // Built after the first board has already run, so a flower that followed the most recently
  // started level would watch this lock instead of its own.
  DestructionBoard later;  // its controller starts last
  later.level().DragBlocked(true);
  own.level().DragBlocked(true);
  flower.StartFly({3, 0, 0}, true);
  own.test().RunFor(1);
  EXPECT_FALSE(flower.item);

  // The other level stays blocked, so the choice of a piece on the next frame shows which lock the
  // flower waits for. At the end that other lock must still be closed.
  own.level().DragBlocked(false);
  own.test().RunFrames(1);
  ASSERT_EQ(flower.item.get(), own.PieceAt(0, 0));
  own.level().DragBlocked(true);  // as a cascade would
  ASSERT_TRUE(own.test().RunUntil([&] { return !own.level().CheckFlowerStillFly(); }, 1));
  EXPECT_FALSE(own.level().DragBlocked());
  EXPECT_TRUE(later.level().DragBlocked());
}

TEST_F(FlowerFlight, FreesItselfWhenNoPlainPieceIsLeft) {
  Flower& flower = Ready("1h 2v/3p B");
  const Vector3 from{-2, 1, 0};
  flower.StartFly(from, false);
  // Three frames are enough for the search to fail. The flower then goes back to the pool from
  // where it stood, without moving or changing a piece.
  board_.test().RunFrames(3);
  EXPECT_FALSE(Busy(flower));
  EXPECT_FALSE(level().CheckFlowerStillFly());
  EXPECT_FALSE(flower.item);
  EXPECT_FALSE(flower.gameObject().GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(flower.transform().position().xy(), from.xy());
  EXPECT_EQ(board_.Layout(), "1h 2v/3p B");
  EXPECT_EQ(level().GetFlowerFromPool(), &flower.gameObject());
}

TEST_F(FlowerFlight, AnimCallBackTurnsItsPieceStripedAndReleasesTheLock) {
  Flower& flower = Ready("0 1");
  Ref<Item> kept = board_.PieceAt(0, 0);
  Ref<Item> gone = board_.PieceAt(1, 0);
  // A flight normally sets the type when it chooses a piece. It is set by hand here because the
  // callback is called without a flight.
  for (Item* piece : {kept.get(), gone.get()})
    piece->nextType = ItemsTypes::HORIZONTAL_STRIPPED;
  // Destruction takes effect with the next frame, after which the reference reads as empty and
  // stands for a target lost during the flight.
  board_.world().Destroy(&gone->gameObject());
  board_.test().RunFrames(1);
  ASSERT_FALSE(gone);

  // The second pass has no piece to change, but the flower must still free itself and release the
  // lock, or input would stay blocked.
  for (const Ref<Item>& piece : {kept, gone}) {
    flower.gameObject().GetComponent<SpriteRenderer>()->enabled = true;
    flower.item = piece;
    level().DragBlocked(true);
    flower.AnimCallBack();
    EXPECT_FALSE(Busy(flower));
    EXPECT_FALSE(level().DragBlocked());
  }
  board_.test().RunFor(1);
  // The surviving piece has its horizontal stripe, and the cell of the destroyed one is still
  // empty.
  EXPECT_EQ(board_.Layout(), "0h .");
}

}  // namespace
}  // namespace m3
