/*
 * Tests a swap from the finger's movement to its outcome. SwapBoard lays a small board from text
 * and puts the level into play; a test then calls SwitchDirection with a finger delta, or sends a
 * real drag, and lets game time run. SwitchDirection picks the neighbour and takes the touch lock,
 * both pieces slide, and at the end of the slide the swap is either accepted or slid back. The
 * tests tell the outcomes apart by the cells' pieces, moveID, Limit, the wrong-move sound and the
 * lock, so the times they wait are chosen to fall within or after a slide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "play/BoostIcon.h"
#include "progress/InitScript.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// A board of EMPTY cells with pieces by rows of tokens: a colour digit, "H2"/"V2" striped, "P2" a
// package, "B" a colour bomb, "I" an ingredient, "W3" colour 3 on a wire block.
class SwapBoard {
 public:
  // Every board starts with a limit of 20, which is why later checks expect 19 after a paid move
  // and 20 otherwise.
  explicit SwapBoard(const std::vector<std::string_view>& rows, LIMIT limit = LIMIT::MOVES) {
    std::string text = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\n";
    std::string layout;
    int cols = 0;
    for (std::string_view row : rows) {
      std::istringstream in{std::string(row)};
      std::string cells;
      // Counted afresh for each row, and the last count is used for SIZE, so all rows need the
      // same number of tokens.
      cols = 0;
      for (std::string token; in >> token; ++cols) {
        cells += std::string(cells.empty() ? "" : " ") + (token[0] == 'W' ? "13" : "10");
        layout += LayoutToken(token) + " ";
      }
      text += cells + "\n";
      layout += "/";
    }
    board_.Build("SIZE " + std::to_string(cols) + "/" + std::to_string(rows.size()) + "\n" + text);
    // Set after Build, so that the limit type asked for replaces whatever the level text gave.
    level().limitType = limit;
    board_.Lay(layout);
    // Play begins only once the pieces are in place.
    level().gameStatus(GameState::Playing);
  }

  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Square& At(int col, int row) { return board_.At(col, row); }
  // Dereferences the cell's item, so the cell must hold a piece. The reference follows the piece,
  // not the cell: after a swap it names the same piece in its new place.
  Item& PieceAt(int col, int row) { return *At(col, row).item; }
  Vector3 CellPos(int col, int row) { return At(col, row).transform().position(); }
  int WrongMatches() { return test().audio().PlayedCount("wrongMatch"); }
  // Starts a swap as a drag would and lets it run to its end.
  void Swap(int col, int row, Vector3 delta) {
    // Half a second covers a refused swap as well, which slides out and back again.
    PieceAt(col, row).SwitchDirection(delta);
    test().RunFor(0.5);
  }

 private:
  // The kind comes first in this test's tokens but last in the layout's, so "H2" becomes "2h". For
  // "W3" only the colour is passed on, since the wire belongs to the cell and has already gone
  // into the grid.
  static std::string LayoutToken(const std::string& token) {
    switch (token[0]) {
      case 'H':
        return token.substr(1) + "h";
      case 'V':
        return token.substr(1) + "v";
      case 'P':
        return token.substr(1) + "p";
      case 'W':
        return token.substr(1);
      default:
        return token;
    }
  }

  test::PieceBoard board_;
};

// No lines anywhere, before or after any one swap of the centre piece.
const std::vector<std::string_view> kStill = {"0 1 2", "3 4 0", "1 2 3"};
const Vector3 kLeft{0.5f, 0, 0};  // the finger moved left: start minus present

// The delta is start minus present, so a positive x means left and a positive y means down. The
// direction keeps that sign: moving left gives {1, 0, 0} although the neighbour lies at column 0.
struct DirectionCase {
  const char* name;
  Vector3 delta;
  Vector3 direction;
  int col, row;  // the expected neighbour; -1 for none
};

// The delta must exceed 0.1, and the larger axis wins: {0.3, -0.2} counts as left. With {0.3, 0.3}
// neither axis is larger, so no neighbour is picked and the touch stays free.
TEST(SwitchDirection, PicksTheNeighbourTheFingerMovedTowards) {
  const std::vector<DirectionCase> cases = {
      {"exactly the threshold", {0.1f, 0, 0}, {}, -1, -1},
      {"just over it, left", {0.11f, 0, 0}, {1, 0, 0}, 0, 1},
      {"right", {-0.5f, 0, 0}, {-1, 0, 0}, 2, 1},
      {"down", {0, 0.5f, 0}, {0, 1, 0}, 1, 2},
      {"up", {0, -0.5f, 0}, {0, -1, 0}, 1, 0},
      {"mostly left", {0.3f, -0.2f, 0}, {1, 0, 0}, 0, 1},
      {"diagonal tie", {0.3f, 0.3f, 0}, {}, -1, -1},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwapBoard board(kStill);
    Item& piece = board.PieceAt(1, 1);
    // Noted before the call, because a started swap may change which piece the cell holds.
    const Item* neighbour = c.col < 0 ? nullptr : &board.PieceAt(c.col, c.row);
    piece.SwitchDirection(c.delta);
    EXPECT_EQ(piece.deltaPos, c.delta);
    EXPECT_EQ(piece.switchDirection, c.direction);
    if (c.col < 0) {
      EXPECT_FALSE(piece.neighborSquare);
      EXPECT_FALSE(board.level().DragBlocked());
    } else {
      EXPECT_EQ(piece.neighborSquare.get(), &board.At(c.col, c.row));
      EXPECT_EQ(piece.switchItem.get(), neighbour);
      EXPECT_TRUE(board.level().DragBlocked());  // the swap has started
    }
  }
}

TEST(SwitchDirection, EdgesAndWireBlocksStartNoSwap) {
  SwapBoard board({"0 W1", "2 3"});
  Item& corner = board.PieceAt(0, 0);
  corner.SwitchDirection(kLeft);  // beyond the edge
  EXPECT_FALSE(corner.neighborSquare);
  // Cleared so that the second call starts without a direction, as a new drag would.
  corner.switchDirection = {};
  corner.SwitchDirection(-kLeft);  // into the wire block
  // The wired neighbour is still recorded, so a set neighborSquare does not mean that a swap is
  // running; the lock tells that.
  EXPECT_EQ(corner.neighborSquare.get(), &board.At(1, 0));
  EXPECT_FALSE(board.level().DragBlocked());
  board.test().RunFor(0.5);
  EXPECT_EQ(board.At(0, 0).item.get(), &corner);
}

// Column 0 becomes a line of three when the centre piece moves left.
const std::vector<std::string_view> kLeftMakesLine = {"1 2 3", "0 1 4", "1 3 2"};

// Checks the links both ways, from cell to piece and from piece to cell, since a swap has to
// change both. It is tied to cells (1, 1) and (0, 1). Depth is left out of the positions because
// the moved piece is drawn in front while it slides.
void ExpectSwapped(SwapBoard& board, Item& moved, Item& other) {
  EXPECT_EQ(board.At(0, 1).item.get(), &moved);
  EXPECT_EQ(board.At(1, 1).item.get(), &other);
  EXPECT_EQ(moved.square.get(), &board.At(0, 1));
  EXPECT_EQ(other.square.get(), &board.At(1, 1));
  EXPECT_EQ(moved.transform().position().xy(), board.CellPos(0, 1).xy());
  EXPECT_EQ(other.transform().position().xy(), board.CellPos(1, 1).xy());
}

// Sends the drag through the input instead of calling SwitchDirection, to show that touch
// positions lead to the right piece whether or not there is a main camera.
TEST(Swap, ARealDragStartsTheSwapWithAndWithoutACamera) {
  for (bool withCamera : {false, true}) {
    SCOPED_TRACE(withCamera ? "camera" : "no camera");
    SwapBoard board(kLeftMakesLine);
    if (withCamera) {
      GameObject& object = board.test().Create("Main Camera");
      object.SetTag(Camera::kMainCameraTag);
      object.transform().SetPosition({1.2f, -1.2f, -10});
      object.AddComponent<Camera>().orthographicSize = 4;
    }
    Item& moved = board.PieceAt(1, 1);
    Item& other = board.PieceAt(0, 1);
    board.test().Drag(board.CellPos(1, 1), board.CellPos(0, 1));
    // Checked as the slide ends, before the cascade takes the line away.
    ASSERT_TRUE(board.test().RunUntil([&] { return board.level().moveID == 1; }, 1));
    ExpectSwapped(board, moved, other);
    EXPECT_EQ(board.level().moveID, 1);
    EXPECT_FALSE(moved.dragThis);
    EXPECT_EQ(moved.switchDirection, Vector3{});
  }
}

// Both limits count the swap in moveID, but only a limit of moves is charged for it, going from 20
// to 19.
TEST(Swap, AnAcceptedSwapSlidesBothPiecesInAFifthOfASecondAndCountsAMove) {
  for (LIMIT limit : {LIMIT::MOVES, LIMIT::TIME}) {
    SCOPED_TRACE(limit == LIMIT::MOVES ? "moves" : "time");
    SwapBoard board(kLeftMakesLine, limit);
    Item& moved = board.PieceAt(1, 1);
    Item& other = board.PieceAt(0, 1);
    const float from = board.CellPos(1, 1).x;
    const float to = board.CellPos(0, 1).x;
    moved.SwitchDirection(kLeft);
    board.test().RunFor(0.1);
    const float halfway = moved.transform().position().x;
    // The piece moves left, so x falls. After 0.1 s of a 0.2 s slide it should have covered about
    // half the way; anything between 30 and 70 percent passes, which leaves room for frame timing.
    EXPECT_LT(halfway, from - 0.3f * (from - to));
    EXPECT_GT(halfway, from - 0.7f * (from - to));
    EXPECT_LT(moved.transform().position().z, other.transform().position().z);  // in front
    // Brings the time to 0.25 s, just past the end of the slide, while the line's pieces can still
    // be examined.
    board.test().RunFor(0.15);
    ExpectSwapped(board, moved, other);
    EXPECT_EQ(board.level().Limit, limit == LIMIT::MOVES ? 19 : 20);
    EXPECT_EQ(board.level().moveID, 1);
    EXPECT_EQ(board.WrongMatches(), 0);
    EXPECT_TRUE(board.level().DragBlocked());  // the cascade releases it
    EXPECT_FALSE(moved.neighborSquare);
  }
}

TEST(Swap, ARefusedSwapSlidesBackAndPlaysTheWrongMoveSoundOnce) {
  SwapBoard board(kStill);
  Item& moved = board.PieceAt(1, 1);
  Item& other = board.PieceAt(0, 1);
  const Vector3 home = moved.transform().position();
  const Vector3 otherHome = other.transform().position();
  moved.SwitchDirection(kLeft);
  // At 0.25 s the slide out has ended and the refusal has sounded, but the way back is not
  // finished. The second wait, to 0.5 s, shows that the sound does not repeat and that the lock is
  // released.
  board.test().RunFor(0.25);
  EXPECT_EQ(board.WrongMatches(), 1);
  EXPECT_TRUE(board.level().DragBlocked());  // still sliding back
  board.test().RunFor(0.25);
  EXPECT_EQ(board.WrongMatches(), 1);
  EXPECT_EQ(moved.transform().position(), home);
  EXPECT_EQ(other.transform().position().xy(), otherHome.xy());
  EXPECT_EQ(board.At(1, 1).item.get(), &moved);
  EXPECT_EQ(board.At(0, 1).item.get(), &other);
  EXPECT_EQ(moved.square.get(), &board.At(1, 1));
  EXPECT_EQ(board.level().Limit, 20);
  EXPECT_EQ(board.level().moveID, 0);
  EXPECT_FALSE(board.level().DragBlocked());
  EXPECT_EQ(moved.switchDirection, Vector3{});
}

// The last move's pieces may still be flying to the goal, and a result may come while a swap
// slides: neither leaves a move to make.
TEST(Swap, ALineMakingSwapSlidesBackOnceTheLevelHasNoMoveLeft) {
  struct Case {
    const char* name;
    LIMIT limit;
    int left;
    GameState arrivesWhileSliding;
  };
  const Case cases[] = {
      {"no move left", LIMIT::MOVES, 0, GameState::Playing},
      {"no second left", LIMIT::TIME, 0, GameState::Playing},
      {"won while sliding", LIMIT::MOVES, 5, GameState::PreWinAnimations},
      {"lost while sliding", LIMIT::MOVES, 5, GameState::PreFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwapBoard board(kLeftMakesLine, c.limit);
    board.level().Limit = c.left;
    Item& moved = board.PieceAt(1, 1);
    Item& other = board.PieceAt(0, 1);
    moved.SwitchDirection(kLeft);
    // Stops halfway through the slide, so that the new state arrives after the swap was started
    // but before it is decided. A swap that only checked the level at its start would wrongly go
    // through.
    board.test().RunFor(0.1);
    if (c.arrivesWhileSliding == GameState::PreFailed) board.level().Limit = 0;
    board.level().gameStatus(c.arrivesWhileSliding);
    board.test().RunFor(0.4);
    EXPECT_EQ(board.At(1, 1).item.get(), &moved);
    EXPECT_EQ(board.At(0, 1).item.get(), &other);
    EXPECT_EQ(moved.square.get(), &board.At(1, 1));
    EXPECT_EQ(board.level().moveID, 0);
    // The lost case had its limit set to 0 during the slide; in the others the refused swap must
    // leave the limit as it was.
    EXPECT_EQ(board.level().Limit, c.arrivesWhileSliding == GameState::PreFailed ? 0 : c.left);
    EXPECT_EQ(board.WrongMatches(), 1);
    EXPECT_FALSE(board.level().itemIsfalling);
  }
}

struct PairCase {
  const char* moved;
  const char* other;
  bool accepted;
};

// A colour bomb goes with a plain piece in either order, and two striped pieces, two packages or
// two bombs go together. One striped piece beside a plain one is not enough. An ingredient is
// refused with a bomb, a package or another ingredient, but accepted with a striped piece.
TEST(Swap, SpecialPairsWithoutALineAreDecidedByTheirKinds) {
  const std::vector<PairCase> cases = {
      {"4", "0", false},  {"H4", "0", false}, {"H4", "V0", true}, {"B", "0", true},
      {"0", "B", true},   {"B", "I", false},  {"I", "B", false},  {"P4", "I", false},
      {"I", "P0", false}, {"I", "H0", true},  {"I", "I", false},  {"P4", "P0", true},
      {"B", "B", true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(std::string(c.moved) + " onto " + c.other);
    const std::string moved = c.moved;
    const std::string other = c.other;
    SwapBoard board({"0 1 2", other + " " + moved + " 0", "1 2 3"});
    const Item* movedPiece = &board.PieceAt(1, 1);
    board.Swap(1, 1, kLeft);
    EXPECT_EQ(board.level().moveID, c.accepted ? 1 : 0);
    EXPECT_EQ(board.level().Limit, c.accepted ? 19 : 20);
    EXPECT_EQ(board.WrongMatches(), c.accepted ? 0 : 1);
    // Only a refused pair can be expected back in its place; an accepted one takes effect, so the
    // counters alone are checked for it.
    if (!c.accepted) {
      EXPECT_EQ(board.At(1, 1).item.get(), movedPiece);
    }
  }
}

// An armed hand lets a swap through that makes no line and is spent on it instead of a move.
TEST(Swap, AnArmedHandLetsASwapWithoutALineThroughAndCostsTheHandNotAMove) {
  for (const char* other : {"0", "H4"}) {
    SCOPED_TRACE(other);
    SwapBoard board({"0 1 2", std::string(other) + " 4 0", "1 2 3"});
    board.test().Create("InitScript").AddComponent<InitScript>();
    // One hand in stock, so that spending it shows as 0 at the end.
    board.level().world().store().SetInt("Hand", 1);
    auto& hand = board.test().Create("Hand").AddComponent<BoostIcon>();
    hand.type = BoostType::Hand;
    board.level().ActivatedBoost(&hand);
    Item& moved = board.PieceAt(1, 1);
    Item& neighbour = board.PieceAt(0, 1);
    board.Swap(1, 1, kLeft);
    EXPECT_EQ(board.At(0, 1).item.get(), &moved);
    EXPECT_EQ(board.At(1, 1).item.get(), &neighbour);
    EXPECT_EQ(board.WrongMatches(), 0);
    EXPECT_EQ(board.level().moveID, 0);
    EXPECT_EQ(board.level().Limit, 20);
    EXPECT_EQ(board.level().ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(board.level().world().store().GetInt("Hand"), 0);
  }
}

TEST(Swap, LongLinesGiveTheMovedPieceItsSpecialKind) {
  {
    // The 1 at (2, 1) trades places with the 0 above it and turns row 0 into 1 1 1 1. In the
    // second block the same move joins two pairs into five, which asks for a bomb instead of
    // stripes.
    SwapBoard board({"1 1 0 1", "2 3 1 4"});
    Item& moved = board.PieceAt(2, 1);
    board.Swap(2, 1, {0, -0.5f, 0});  // up, into a row of four
    EXPECT_EQ(moved.nextType, ItemsTypes::VERTICAL_STRIPPED);
    EXPECT_EQ(board.level().lastDraggedItem.get(), &moved);
  }
  {
    SwapBoard board({"1 1 0 1 1", "2 3 1 4 2"});
    Item& moved = board.PieceAt(2, 1);
    board.Swap(2, 1, {0, -0.5f, 0});  // up, into a row of five
    EXPECT_EQ(moved.nextType, ItemsTypes::BOMB);
    EXPECT_EQ(board.level().lastDraggedItem.get(), &moved);
  }
}

TEST(Swap, TheTouchLockKeepsASecondDragFromStarting) {
  SwapBoard board(kStill);
  Item& first = board.PieceAt(1, 1);
  Item& second = board.PieceAt(2, 2);
  first.SwitchDirection(kLeft);
  // Well inside the 0.2 s slide, so the second drag meets a lock that is still held.
  board.test().RunFor(0.05);
  board.test().Drag(board.CellPos(2, 2), board.CellPos(2, 1));
  EXPECT_FALSE(second.dragThis);
  EXPECT_EQ(second.switchDirection, Vector3{});
  board.test().RunFor(0.5);
  EXPECT_EQ(board.At(2, 2).item.get(), &second);
  EXPECT_EQ(board.WrongMatches(), 1);  // only the first swap ran

  // Once the refusal has released the lock a drag works again.
  board.test().Drag(board.CellPos(2, 2), board.CellPos(2, 1));
  board.test().RunFor(0.5);
  // A second refusal sound proves that this drag did start a swap: trading the 3 at (2, 2) with
  // the 0 above it makes no line either.
  EXPECT_EQ(board.WrongMatches(), 2);
}

}  // namespace
}  // namespace m3
