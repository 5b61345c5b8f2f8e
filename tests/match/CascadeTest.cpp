#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/BoardInvariants.h"
#include "match/Item.h"
#include "match/SquarePieces.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

using test::LevelText;
using test::PieceBoard;

class Cascade : public ::testing::Test {
 protected:
  void Build(std::initializer_list<std::string_view> rows, std::string_view layout,
             int colours = 6) {
    board_.Build(LevelText(rows));
    level().colorLimit = colours;
    board_.Lay(layout);
    level().gameStatus(GameState::Playing);
  }
  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Item* PieceAt(int col, int row) { return board_.At(col, row).item.get(); }
  bool Settled() {
    return !level().DragBlocked() && !level().itemIsfalling && level().IsAllItemsFallDown();
  }
  // Starts a cascade the way a change of the board outside a swap does and runs it to its end.
  void RunCascade() {
    level().FindMatches();
    ASSERT_TRUE(level().itemIsfalling);
    ASSERT_TRUE(test().RunUntil([&] { return Settled(); }, 30));
  }
  // Three hidden praise texts; the number shown after the cascade.
  void AddPraise() {
    for (int i = 0; i < 3; ++i) {
      GameObject& word = test().Create("Praise" + std::to_string(i));
      word.SetActive(false);
      level().gratzWords.push_back(&word);
    }
  }
  int PraiseShown() {
    int shown = 0;
    for (const Ref<GameObject>& word : level().gratzWords)
      shown += word->activeSelf() ? 1 : 0;
    return shown;
  }

  PieceBoard board_;
};

TEST_F(Cascade, OneLineIsDestroyedRefilledAndTheLockReleasedWithoutPraise) {
  Build({"10 10 10", "10 10 10", "10 10 10"}, "0 1 2/3 4 0/1 1 1");
  AddPraise();
  const Ref<Item> kept = PieceAt(1, 1);
  const std::vector<Ref<Item>> line = {PieceAt(0, 2), PieceAt(1, 2), PieceAt(2, 2)};
  RunCascade();
  for (const Ref<Item>& piece : line)
    EXPECT_FALSE(piece);
  // The old pieces dropped by one row; the refill filled the top.
  EXPECT_EQ(PieceAt(1, 2), kept.get());
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row)
      EXPECT_TRUE(PieceAt(col, row)) << col << "," << row;
  EXPECT_EQ(PraiseShown(), 0);
  EXPECT_TRUE(CheckBoardInvariants(level()).empty());
}

// Under a row of solid blocks nothing is refilled, so the steps come from the layout alone: a
// column of three, then a row made by the drop, then a column made by that row's removal.
constexpr std::string_view kThreeSteps =
    ". . ./"
    "3 4 5/"
    "1 5 3/"
    "0 2 4/"
    "0 2 5/"
    "0 1 1/"
    "4 2 3";

TEST_F(Cascade, ThreeStepsWhilePlayingShowOnePraise) {
  Build({"14 14 14", "10 10 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10"},
        kThreeSteps);
  AddPraise();
  RunCascade();
  EXPECT_EQ(PraiseShown(), 1);
  EXPECT_TRUE(CheckBoardInvariants(level()).empty());
}

TEST_F(Cascade, ALimitReachedDuringTheCascadeSkipsThePraiseButReleasesTheLock) {
  Build({"14 14 14", "10 10 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10", "10 10 10"},
        kThreeSteps);
  AddPraise();
  level().FindMatches();
  test().RunFor(0.3);
  level().gameStatus(GameState::PreFailed);
  ASSERT_TRUE(test().RunUntil([&] { return !level().itemIsfalling; }, 30));
  EXPECT_EQ(PraiseShown(), 0);
  EXPECT_FALSE(level().DragBlocked());
}

TEST_F(Cascade, APieceDropsAcrossANoneGapInOnePass) {
  Build({"10", "00", "00", "10"}, "2/./././");
  Item* piece = PieceAt(0, 0);
  EXPECT_TRUE(FallOut(board_.At(0, 0)));
  EXPECT_EQ(PieceAt(0, 0), nullptr);
  EXPECT_EQ(PieceAt(0, 3), piece);
  EXPECT_EQ(piece->square.get(), &board_.At(0, 3));
  // The passes stop at the first that moves nothing.
  EXPECT_FALSE(FallOut(board_.At(0, 3)));
}

TEST_F(Cascade, ACellUnderASolidBlockIsReachedOnlyByDiagonalSlides) {
  // Column 0 is covered: the refill never reaches it, the slides from column 1 fill it from the
  // bottom, and the cell right under the block stays empty.
  Build({"14 10", "10 10", "10 10", "10 10"}, ". 0/. 1/. 2/. 3");
  RunCascade();
  EXPECT_EQ(PieceAt(0, 1), nullptr);
  EXPECT_NE(PieceAt(0, 2), nullptr);
  EXPECT_NE(PieceAt(0, 3), nullptr);
  for (int row = 0; row < 4; ++row)
    EXPECT_NE(PieceAt(1, row), nullptr);
  EXPECT_TRUE(CheckBoardInvariants(level()).empty());
}

TEST_F(Cascade, AnIngredientOnTheBottomRowIsDestroyedAtTheNextStep) {
  Build({"10 10 10", "10 10 10", "10 10 10"}, "0 1 2/3 I 4/1 2 1");
  Ref<Item> ingredient = PieceAt(1, 1);
  // A line in the middle column's way would be luck; take the row under it out by hand.
  PieceAt(1, 2)->DestroyItem();
  RunCascade();
  EXPECT_FALSE(ingredient);
  EXPECT_TRUE(CheckBoardInvariants(level()).empty());
}

TEST_F(Cascade, AFallPlaysTheLandingOnlyWhenThePieceHadFarToGo) {
  board_.BuildEmpty(1, 2);
  level().colorLimit = 3;
  Item& near = board_.Put(0, 1, 0);
  Item& far = board_.Put(0, 0, 1, true);
  test().RunFrames(1);
  ASSERT_TRUE(test().RunUntil([&] { return !near.falling && !far.falling; }, 2));
  int drops = 0;
  for (int i = 0; i < 8; ++i)
    drops += test().audio().PlayedCount("drop" + std::to_string(i));
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(far.justCreatedItem);
  const Vector3 cell = board_.At(0, 0).transform().position();
  EXPECT_NEAR(far.transform().position().x, cell.x, 1e-4);
  EXPECT_NEAR(far.transform().position().y, cell.y, 1e-4);
}

TEST_F(Cascade, APieceDestroyedWhileFallingStillFinishesItsDestruction) {
  board_.BuildEmpty(1, 2);
  level().colorLimit = 3;
  Ref<Item> piece = &board_.Put(0, 1, 0, true);
  test().RunFrames(2);
  ASSERT_TRUE(piece->falling);
  piece->DestroyItem();
  // Its landing comes during the destroy animation and must not cut it short.
  EXPECT_TRUE(test().RunUntil([&] { return !piece; }, 2));
  EXPECT_TRUE(level().IsAllDestoyFinished());
}

TEST_F(Cascade, DuringTheEndOfLevelBonusFallingPiecesAreNotAwaited) {
  board_.BuildEmpty(1, 1);
  level().colorLimit = 3;
  Item& piece = board_.Put(0, 0, 0, true);
  test().RunFrames(1);
  ASSERT_TRUE(piece.falling);
  EXPECT_FALSE(level().IsAllItemsFallDown());
  level().gameStatus(GameState::PreWinAnimations);
  EXPECT_TRUE(level().IsAllItemsFallDown());
}

// A piece whose fall never ends holds the board up for good: one log line says which.
TEST_F(Cascade, ABoardThatNeverSettlesIsToldOnceWithWhatItWaitsOn) {
  Build({"10 10 10", "10 10 10", "10 10 10"}, "0 1 2/3 4 0/1 1 1");
  PieceAt(0, 0)->falling = true;  // as if its fall had been cut off
  level().FindMatches();
  const auto told = [&] {
    int lines = 0;
    for (const std::string& line : test().log().lines())
      lines += line.starts_with("The board has not settled 30 s after the cascade began") ? 1 : 0;
    return lines;
  };
  test().RunFor(29);
  EXPECT_EQ(told(), 0);
  test().RunFor(40);
  ASSERT_EQ(told(), 1);
  EXPECT_TRUE(test().log().Contains(
      "The board has not settled 30 s after the cascade began; it waits on: the piece of cell "
      "0,1 falling, 1.0 cells above it"))
      << test().log().lines().back();
  EXPECT_TRUE(level().itemIsfalling);
}

TEST_F(Cascade, TheBottomRowIsTheLowestCellOfEachColumnThatExists) {
  board_.Build(LevelText({"10 10 00", "10 00 00", "00 00 00"}));
  const std::vector<Square*> bottom = level().GetBottomRow();
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[0], &board_.At(0, 1));
  EXPECT_EQ(bottom[1], &board_.At(1, 0));
}

}  // namespace
}  // namespace m3
