/*
 * Checks what one call of DestroyBlock takes off a square and when the hit reaches the neighbours.
 * Each test builds a small board, sets the blocks goal counter by hand, hits a square, and then
 * reads the square's type, its remaining layers, the counter and the number of destroy sounds.
 * Layers are stored bottom first, so the last entry of block is the one a hit removes. Some
 * effects appear only after the test clock has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Physics2D.h"
#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::TestBoard;

class DestroyBlock : public ::testing::Test {
 protected:
  // The counter is set after the board is built, so it holds the test's own number whatever the
  // rows contain.
  void Build(std::initializer_list<std::string_view> rows, int targetBlocks = 0) {
    board_.Build(LevelText(rows));
    board_.board().SetTargetBlocks(targetBlocks);
  }
  int Sounds() { return board_.test().audio().PlayedCount("block_destroy"); }
  TestBoard board_;
};

TEST_F(DestroyBlock, DoubleBlockTakesTwoHitsThatEachCountForTheGoal) {
  Build({"50"}, 2);
  Square& square = board_.At(0, 0);
  // Both references are taken before the first hit, because the square drops a layer from its list
  // as soon as it is destroyed.
  Ref<GameObject> upper = square.block.back();
  Ref<GameObject> lower = square.block.front();

  square.DestroyBlock();
  EXPECT_EQ(square.type, SquareTypes::BLOCK);
  EXPECT_EQ(square.block.size(), 1u);
  EXPECT_EQ(board_.board().TargetBlocks(), 1);
  EXPECT_FALSE(upper->GetComponent<SpriteRenderer>()->enabled);
  EXPECT_EQ(upper->GetComponent<Rigidbody2D>(), nullptr);  // block layers are not knocked away

  square.DestroyBlock();
  EXPECT_EQ(square.type, SquareTypes::EMPTY);
  EXPECT_TRUE(square.block.empty());
  EXPECT_EQ(board_.board().TargetBlocks(), 0);
  EXPECT_EQ(Sounds(), 0);

  // A removed layer outlives its place in the list: both objects still exist after 1.45 seconds
  // and are gone by 1.55.
  board_.test().RunFor(1.45);
  EXPECT_TRUE(upper && lower);
  board_.test().RunFor(0.1);
  EXPECT_FALSE(upper || lower);
}

TEST_F(DestroyBlock, WireComesOffFirstThenTheBlockUnderIt) {
  Build({"23"}, 1);
  Square& square = board_.At(0, 0);
  ASSERT_EQ(square.type, SquareTypes::WIREBLOCK);
  GameObject& wire = *square.block.back();
  // The random values must be scripted before the hit, which draws them for the push.
  board_.world().random().ScriptPoints({{0.5f, 0.25f}});
  board_.world().random().ScriptInts({100, 120});

  square.DestroyBlock();
  EXPECT_EQ(square.type, SquareTypes::BLOCK);
  EXPECT_EQ(square.block.size(), 1u);
  // Taking off the wire leaves the goal counter alone; only the block layer below counts.
  EXPECT_EQ(board_.board().TargetBlocks(), 1);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(wire.GetComponent<SpriteRenderer>()->sortingOrder, 4);
  EXPECT_TRUE(wire.GetComponent<Animation>()->IsPlaying("BrickRotate"));
  auto* body = wire.GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);

  board_.test().RunFrames(2);  // one fixed step has pushed it
  const float dt = 0.02f;
  // The sideways push is the scripted 0.5 times 100, so one step of 0.02 seconds gives a speed of
  // 1. The upward push is the plain 120 with gravity added, and the scripted 0.25 plays no part in
  // it.
  EXPECT_NEAR(body->velocity.x, 0.5f * 100 * dt, 1e-4);
  EXPECT_NEAR(body->velocity.y, (120 + Physics2D::kGravity.y) * dt, 1e-4);
  EXPECT_NE(wire.transform().localRotation(), 0);

  square.DestroyBlock();
  EXPECT_EQ(square.type, SquareTypes::EMPTY);
  EXPECT_EQ(board_.board().TargetBlocks(), 0);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(DestroyBlock, HitPassesToSolidAndThrivingNeighboursOnly) {
  // Around the empty centre: solid below, thriving above, undestroyable left, solid on a block
  // right.
  Build({
      "10 17 10",
      "16 10 24",
      "10 14 10",
  });
  board_.board().SetTargetBlocks(1);
  // The centre has no layer of its own, so what changes here are its four neighbours, by one layer
  // at most.
  board_.At(1, 1).DestroyBlock();

  EXPECT_EQ(board_.At(1, 2).type, SquareTypes::EMPTY);
  EXPECT_EQ(board_.At(1, 0).type, SquareTypes::EMPTY);
  EXPECT_TRUE(board_.board().thrivingBlockDestroyed);
  EXPECT_EQ(board_.At(0, 1).type, SquareTypes::UNDESTROYABLE);
  EXPECT_EQ(board_.At(0, 1).block.size(), 1u);
  EXPECT_EQ(board_.At(2, 1).type, SquareTypes::BLOCK);  // only the solid came off
  EXPECT_EQ(board_.At(2, 1).block.size(), 1u);
  // The block that was under the right-hand solid is still there, so the goal stays at 1. The
  // three sounds are the two solids and the thriving block.
  EXPECT_EQ(board_.board().TargetBlocks(), 1);
  EXPECT_EQ(Sounds(), 3);
}

TEST_F(DestroyBlock, HitOnASolidBlockIsNotPassedOn) {
  Build({"14 14 10"});
  board_.At(0, 0).DestroyBlock();
  EXPECT_EQ(board_.At(0, 0).type, SquareTypes::EMPTY);
  EXPECT_EQ(board_.At(1, 0).type, SquareTypes::SOLIDBLOCK);
}

TEST_F(DestroyBlock, BlockNextToABlockLosesOnlyItsOwnLayer) {
  Build({"20 20"}, 2);
  board_.At(0, 0).DestroyBlock();
  EXPECT_EQ(board_.At(0, 0).type, SquareTypes::EMPTY);
  EXPECT_EQ(board_.At(1, 0).type, SquareTypes::BLOCK);
  EXPECT_EQ(board_.At(1, 0).block.size(), 1u);
  EXPECT_EQ(board_.board().TargetBlocks(), 1);
}

TEST_F(DestroyBlock, UndestroyableAndBareCellsAreUnchanged) {
  Build({"16 10"});
  board_.At(0, 0).DestroyBlock();
  board_.At(1, 0).DestroyBlock();
  EXPECT_EQ(board_.At(0, 0).type, SquareTypes::UNDESTROYABLE);
  EXPECT_EQ(board_.At(0, 0).block.size(), 1u);
  EXPECT_EQ(board_.At(1, 0).type, SquareTypes::EMPTY);
  EXPECT_EQ(Sounds(), 0);
}

}  // namespace
}  // namespace m3
