/*
 * Checks how thriving blocks grow into neighbouring cells by scripting the random numbers that
 * SpreadThriving draws. A draw of 0 on an empty cell turns it into a thriving block and ends the
 * scan. The number left at the front of the queue afterwards tells how many draws were made, which
 * shows which cells were considered and in what order.
 */
#include <gtest/gtest.h>

#include "art/ArtKit.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::TestBoard;

class ThrivingSpread : public ::testing::Test {
 protected:
  // Thriving at (0, 1) and (2, 2); a block at (1, 1), a solid at (1, 2).
  void SetUp() override {
    board_.Build(LevelText({
        "10 10 10",
        "17 20 10",
        "10 14 17",
    }));
  }
  Random& random() { return board_.world().random(); }
  // Takes the next scripted number, so it can be used once, after the spread, to see where the
  // draws stopped.
  int NextDraw() { return random().Range(0, 5); }
  TestBoard board_;
};

TEST_F(ThrivingSpread, DrawsForEveryEnterableNeighbourInScanOrderAndSpreadsOnlyIntoEmptyCells) {
  // (0, 1): below, above, right (the block, where a 0 does not spread); then (2, 2): above.
  random().ScriptInts({1, 3, 0, 2, 4});
  board_.board().SpreadThriving();
  EXPECT_EQ(NextDraw(), 4);  // exactly four draws were made
  EXPECT_EQ(board_.At(1, 1).type, SquareTypes::BLOCK);
  for (const auto& [col, row] : {std::pair{0, 0}, {0, 2}, {2, 1}})
    EXPECT_EQ(board_.At(col, row).type, SquareTypes::EMPTY);
}

TEST_F(ThrivingSpread, FirstZeroOnAnEmptyCellPlacesAThrivingBlockAndEndsTheScan) {
  // The 4 goes to the cell below (0, 1) and the 0 to the cell above it, which grows. The 3 stays
  // queued because the block at (2, 2) is not reached.
  random().ScriptInts({4, 0, 3});
  board_.board().SpreadThriving();
  EXPECT_EQ(NextDraw(), 3);
  Square& grown = board_.At(0, 0);
  EXPECT_EQ(grown.type, SquareTypes::THRIVING);
  ASSERT_EQ(grown.block.size(), 1u);
  const auto* renderer = grown.block.back()->GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->spriteName(), art::kThrivingBlock);
  EXPECT_EQ(renderer->sortingOrder, 3);
  EXPECT_EQ(board_.At(0, 2).type, SquareTypes::EMPTY);
}

TEST_F(ThrivingSpread, SuppressedForOneSettledMoveAfterAThrivingBlockWasDestroyed) {
  board_.board().thrivingBlockDestroyed = true;
  // The suppressed call must not draw at all, or this 0 would be gone before the second call.
  random().ScriptInts({0});
  board_.board().SpreadThriving();
  EXPECT_FALSE(board_.board().thrivingBlockDestroyed);
  EXPECT_EQ(board_.At(0, 2).type, SquareTypes::EMPTY);

  board_.board().SpreadThriving();  // the 0 is still queued: the first neighbour, below
  EXPECT_EQ(board_.At(0, 2).type, SquareTypes::THRIVING);
  EXPECT_FALSE(board_.board().thrivingBlockDestroyed);
}

TEST(ThrivingSpreadOrder, RowsOfAColumnAreScannedFromTheBottomUp) {
  TestBoard board;
  board.Build(LevelText({
      "17 10",
      "10 10",
      "17 10",
  }));
  // Scanned from the top, the same numbers would go to (0, 1) and then (1, 0), and the upper right
  // cell would grow instead.
  board.world().random().ScriptInts({1, 0});  // the lower one's cell above, then its right
  board.board().SpreadThriving();
  EXPECT_EQ(board.At(1, 2).type, SquareTypes::THRIVING);
  EXPECT_EQ(board.At(1, 0).type, SquareTypes::EMPTY);
}

TEST(ThrivingSpreadWalledIn, NeverSpreadsPastSolidBlocksAndHoles) {
  TestBoard board;
  board.Build(LevelText({
      "00 14",
      "17 14",
      "00 10",
  }));
  // Holes lie above and below the thriving block and a solid to its right. The open cell at (1, 2)
  // is only diagonal to it, so it gets no draw.
  board.world().random().ScriptInts({2});
  board.board().SpreadThriving();
  EXPECT_EQ(board.world().random().Range(0, 5), 2);  // nothing was drawn
}

}  // namespace
}  // namespace m3
