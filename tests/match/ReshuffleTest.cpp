#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// A board of plain cells with the pieces of a layout (rows of PieceLayout tokens) and
// colourLimit colours for the pieces it makes.
class ReshuffleBoard {
 public:
  explicit ReshuffleBoard(const std::vector<std::string_view>& rows, int colourLimit = 4) {
    std::string grid;
    std::string layout;
    int cols = 0;
    for (std::string_view row : rows) {
      cols = 0;
      for (size_t at = 0; at < row.size(); ++at)
        if (row[at] != ' ' && (at == 0 || row[at - 1] == ' ')) ++cols;
      for (int col = 0; col < cols; ++col)
        grid += col == 0 ? "10" : " 10";
      grid += "\n";
      layout += std::string(row) + "/";
    }
    board_.Build("SIZE " + std::to_string(cols) + "/" + std::to_string(rows.size()) +
                 "\nCOLOR LIMIT " + std::to_string(colourLimit) + "\n" + grid);
    board_.Lay(layout);
  }

  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Item* PieceAt(int col, int row) { return board_.At(col, row).item.get(); }
  std::vector<Ref<Item>> Pieces() {
    std::vector<Ref<Item>> pieces;
    for (Item* piece : level().GetItems())
      pieces.emplace_back(piece);
    return pieces;
  }
  // "NoMoreMatches", hidden, under "Canvas".
  GameObject& AddMessage() {
    GameObject& message = test().Create("NoMoreMatches", &test().Create("Canvas"));
    message.SetActive(false);
    return message;
  }
  int Lines() { return static_cast<int>(level().GetMatches(FindSeparating::NONE, 3).size()); }

 private:
  test::PieceBoard board_;
};

// No swap makes a line: colour (col + 2 row) mod 6, an ingredient in the middle.
std::vector<std::string> NoMoveRows(int size) {
  std::vector<std::string> rows(static_cast<size_t>(size));
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      const bool middle = row == size / 2 && col == size / 2;
      std::string& cells = rows[static_cast<size_t>(row)];
      if (col > 0) cells += ' ';
      cells += middle ? std::string("I") : std::to_string((col + 2 * row) % 6);
    }
  return rows;
}
const std::vector<std::string> kNoMoveRows = NoMoveRows(5);
const std::vector<std::string_view> kNoMove(kNoMoveRows.begin(), kNoMoveRows.end());

TEST(NoMatches, DuringPlayReshufflesIntoABoardWithoutLinesAndGivesTheTouchBack) {
  // Three colours make lines in any fresh board this big, so the recolouring has work to do.
  const std::vector<std::string> rows = NoMoveRows(9);
  ReshuffleBoard board({rows.begin(), rows.end()}, 3);
  LevelManager& level = board.level();
  GameObject& message = board.AddMessage();
  const std::vector<Ref<Item>> old = board.Pieces();
  Item* ingredient = board.PieceAt(4, 4);
  level.gameStatus(GameState::Playing);

  level.NoMatches();
  EXPECT_TRUE(level.isFromNoMatch);
  EXPECT_EQ(level.gameStatus(), GameState::RegenLevel);
  EXPECT_EQ(board.test().audio().PlayedCount("noMatch"), 1);
  EXPECT_TRUE(message.activeSelf());

  board.test().RunFor(1.05);  // the old pieces fade out quietly
  EXPECT_TRUE(level.DragBlocked());
  for (const Ref<Item>& piece : old) {
    if (piece.get() == ingredient) continue;
    EXPECT_FALSE(piece->destroying);
    EXPECT_FALSE(piece->square->item == piece);
  }

  board.test().RunFor(0.35);
  EXPECT_EQ(level.gameStatus(), GameState::RegenLevel);
  board.test().RunFor(0.2);
  EXPECT_EQ(level.gameStatus(), GameState::Playing);
  EXPECT_FALSE(level.DragBlocked());
  EXPECT_FALSE(level.onlyFalling);
  EXPECT_EQ(board.Lines(), 0);
  EXPECT_EQ(board.PieceAt(4, 4), ingredient);
  for (const Item* piece : level.GetItems()) {
    ASSERT_NE(piece, nullptr);
    if (piece == ingredient) continue;
    EXPECT_GE(piece->COLOR, 0);
    EXPECT_LT(piece->COLOR, 3);
  }
  board.test().RunFor(1);
  for (const Ref<Item>& piece : old)
    EXPECT_EQ(piece.get() != nullptr, piece.get() == ingredient);
  EXPECT_EQ(board.test().audio().PlayedCount("noMatch"), 1);
}

// Once play is back after a reshuffle the old pieces still fade for half a second; a drag must not
// take hold of one, or the touch stays locked and its cell goes to a piece about to vanish.
TEST(NoMatches, APieceFadingOutTakesNoDrag) {
  ReshuffleBoard board({"0 1 2", "3 4 0", "1 2 3"});
  LevelManager& level = board.level();
  level.gameStatus(GameState::Playing);
  Item* fading = board.PieceAt(1, 1);
  const Ref<Item> neighbour = board.PieceAt(0, 1);
  const Vector3 from = fading->transform().position();
  fading->SmoothDestroy();
  board.test().Drag(from, neighbour->transform().position());
  board.test().RunFor(0.1);
  EXPECT_FALSE(level.DragBlocked());
  board.test().RunFor(1.5);
  EXPECT_FALSE(level.DragBlocked());
  EXPECT_EQ(board.PieceAt(0, 1), neighbour.get());
  EXPECT_EQ(neighbour->square.get(), level.GetSquare(0, 1));
}

TEST(NoMatches, OutsidePlayOnlyNotesTheRequest) {
  for (const GameState state :
       {GameState::WaitAfterClose, GameState::PreWinAnimations, GameState::RegenLevel}) {
    SCOPED_TRACE(static_cast<int>(state));
    ReshuffleBoard board(kNoMove);
    LevelManager& level = board.level();
    GameObject& message = board.AddMessage();
    const std::vector<Ref<Item>> old = board.Pieces();
    level.gameStatus(state);
    level.NoMatches();
    board.test().RunFor(2);
    EXPECT_TRUE(level.isFromNoMatch);
    EXPECT_EQ(level.gameStatus(), state);
    EXPECT_EQ(board.test().audio().PlayedCount("noMatch"), 0);
    EXPECT_FALSE(message.activeSelf());
    EXPECT_EQ(board.Pieces(), old);
  }
}

TEST(RegenMatches, DuringARefillRecoloursLinesOfNewPiecesOnly) {
  // Colours 4 and 5 are beyond the four new pieces choose from, so no new line can form with them.
  ReshuffleBoard board({"2 2 2 5", "3 3 3 1", "4 0 1 4"});
  LevelManager& level = board.level();
  const std::vector<std::pair<int, int>> created = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
  for (const auto& [col, row] : created)
    board.PieceAt(col, row)->justCreatedItem = true;
  level.DragBlocked(true);  // the cascade's

  level.StartRoutine(level.RegenMatches(true));
  EXPECT_TRUE(level.onlyFalling);
  board.test().RunFor(0.1);
  EXPECT_FALSE(level.onlyFalling);
  EXPECT_TRUE(level.DragBlocked());
  level.onlyFalling = true;
  EXPECT_EQ(board.Lines(), 0);  // the three new pieces are no longer one colour
  level.onlyFalling = false;
  EXPECT_EQ(board.Lines(), 1);  // two new pieces and an old one are left to the cascade
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(board.PieceAt(col, 1)->COLOR, 3);
}

TEST(RegenMatches, RecoloursARefillOnceItsPiecesHaveChosenTheirColours) {
  ReshuffleBoard board({". . . . .", ". . . . .", ". . . . .", ". . . . .", "0 1 2 0 1"}, 3);
  LevelManager& level = board.level();
  board.test().RunFrames(1);  // the removed pieces go
  level.GenerateNewItems(true);
  level.StartRoutine(level.RegenMatches(true));
  board.test().RunFor(0.1);  // the new pieces are still falling in
  level.onlyFalling = true;
  EXPECT_EQ(board.Lines(), 0);
  level.onlyFalling = false;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) {
      const Item* piece = board.PieceAt(col, row);
      ASSERT_NE(piece, nullptr);
      EXPECT_TRUE(piece->justCreatedItem);
      EXPECT_EQ(piece->currentType, ItemsTypes::NONE);
      EXPECT_LT(piece->COLOR, 3);
    }
}

TEST(RegenMatches, WithTooFewColoursSaysSoInsteadOfRecolouringForever) {
  ReshuffleBoard board({"0 0 0", "1 2 1"}, 3);
  LevelManager& level = board.level();
  level.colorLimit = 2;
  level.gameStatus(GameState::Playing);
  level.DragBlocked(true);
  level.StartRoutine(level.RegenMatches(false));
  board.test().RunFor(0.2);
  EXPECT_TRUE(board.test().log().Contains("RegenMatches: 2 colours leave the lines as they are"));
  EXPECT_EQ(board.Lines(), 1);
  EXPECT_FALSE(level.DragBlocked());
}

TEST(ResetItemCollider, HidesTheBoostHelpAndMakesEveryPieceTouchableAgain) {
  ReshuffleBoard board({"0 1 2", "1 2 0"});
  LevelManager& level = board.level();
  GameObject& help = board.test().Create("BoostHelp");
  level.boostHelpScreen = &help;
  for (Item* piece : level.GetItems())
    piece->gameObject().GetComponent<BoxCollider2D>()->enabled = false;

  level.ResetItemCollider();
  EXPECT_FALSE(help.activeSelf());
  for (Item* piece : level.GetItems())
    EXPECT_TRUE(piece->gameObject().GetComponent<BoxCollider2D>()->enabled);
}

}  // namespace
}  // namespace m3
