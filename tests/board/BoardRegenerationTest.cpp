/*
 * Checks that ReGenLevel leaves a full board without lines, and what becomes of the pieces that
 * were there before. Both tests set the game state first, because the treatment of old pieces
 * depends on it, then call ReGenLevel, look at its immediate effects, and run the test clock until
 * dragging is free again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Item.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

int Lines(LevelManager& level) {
  return static_cast<int>(level.GetMatches(FindSeparating::NONE, 3).size());
}

TEST(ReGenLevel, AtALevelStartFillsEveryCellThatTakesAPieceWithoutLines) {
  test::PieceBoard board;
  // A solid block, a wire block, a hole and a block layer.
  board.Build("COLOR LIMIT 3\n" +
              test::LevelText({"10 10 14 10 10", "13 10 00 10 10", "20 10 10 10 10",
                               "10 10 10 10 10", "10 10 10 10 10"}));
  LevelManager& level = board.board();
  level.gameStatus(GameState::WaitForPopup);
  level.itemsHided = true;

  level.ReGenLevel();
  EXPECT_FALSE(level.itemsHided);
  EXPECT_TRUE(level.DragBlocked());
  // Dragging is still blocked when ReGenLevel returns, so the cells are read only after this wait.
  board.test().RunFor(0.2);
  for (int row = 0; row < level.maxRows; ++row)
    for (int col = 0; col < level.maxCols; ++col) {
      const Square& cell = board.At(col, row);
      // The equality works both ways: a cell that can take a piece must have one, and a cell that
      // cannot must stay without.
      EXPECT_EQ(static_cast<bool>(cell.item), cell.CanGoInto()) << col << ", " << row;
    }
  EXPECT_EQ(Lines(level), 0);
  EXPECT_FALSE(level.DragBlocked());
  EXPECT_EQ(level.gameStatus(), GameState::WaitForPopup);
}

struct StateCase {
  GameState state;
  bool kept;        // the old pieces stay in their cells
  bool destroying;  // they are destroyed with effects rather than faded out
  GameState after;
};

TEST(ReGenLevel, OldPiecesStayDuringPlayFadeInAReshuffleAndAreDestroyedOtherwise) {
  const std::vector<StateCase> cases = {
      {GameState::Playing, true, false, GameState::Playing},
      {GameState::RegenLevel, false, false, GameState::Playing},
      {GameState::WaitForPopup, false, true, GameState::WaitForPopup},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    test::PieceBoard board;
    board.Build("COLOR LIMIT 4\n" + test::LevelText({"10 10 10 10", "10 10 10 10"}));
    // The first row starts with three equal values, so there is a line to get rid of. In the
    // Playing case that has to happen while the same objects stay in their cells.
    board.Lay("0 0 0 1/1 2 3 2");
    LevelManager& level = board.board();
    std::vector<Ref<Item>> old;
    for (Item* piece : level.GetItems())
      old.emplace_back(piece);
    level.gameStatus(c.state);

    level.ReGenLevel();
    for (const Ref<Item>& piece : old) {
      EXPECT_EQ(piece->square->item == piece, c.kept);
      EXPECT_EQ(piece->destroying, c.destroying);
    }
    board.test().RunFor(0.7);
    EXPECT_EQ(Lines(level), 0);
    EXPECT_FALSE(level.DragBlocked());
    EXPECT_EQ(level.gameStatus(), c.after);
    for (int col = 0; col < level.maxCols; ++col)
      for (int row = 0; row < level.maxRows; ++row) {
        const Item* piece = board.At(col, row).item.get();
        ASSERT_NE(piece, nullptr);
        // This index needs GetItems to list pieces row by row: with four columns, column 1 of row
        // 1 is old[1 + 1 * 4], entry 5.
        EXPECT_EQ(piece == old[static_cast<size_t>(col + row * level.maxCols)].get(), c.kept);
      }
  }
}

}  // namespace
}  // namespace m3
