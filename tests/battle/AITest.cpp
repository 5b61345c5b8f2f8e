#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/AI.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// Two moves. The search finds (0, 0) to the right first, lining up 0 0 0 in row 0; (1, 2) to the
// left lines up 5 5 5 in column 0, which drops the hinted (0, 0) three cells.
const std::vector<std::string_view> kTwoMoves = {"0 1 0 0 4", "2 3 4 5 0", "4 5 0 1 2", "5 1 2 3 4",
                                                 "5 3 4 5 0"};
// No swap makes a line: colour (col + 2 row) mod 6.
const std::vector<std::string_view> kNoMove = {"0 1 2 3 4", "2 3 4 5 0", "4 5 0 1 2", "0 1 2 3 4",
                                               "2 3 4 5 0"};

// The first search waits a second after play begins, its hint 1.8 s more.
constexpr double kFirstHint = 2.8;
constexpr double kFrame = 1.0 / 60;

// A board of plain cells laid with the given rows and six colours, watched by an opponent on its
// level controller.
class Watched {
 public:
  explicit Watched(const std::vector<std::string_view>& rows) {
    std::string grid;
    std::string layout;
    for (std::string_view row : rows) {
      grid += "10 10 10 10 10\n";
      layout += std::string(row) + "/";
    }
    board_.Build("SIZE 5/" + std::to_string(rows.size()) + "\nCOLOR LIMIT 6\n" + grid);
    board_.Lay(layout);
    opponent = &level().gameObject().AddComponent<AI>(level(), level());
    level().opponent = opponent;
  }

  LevelManager& level() { return board_.board(); }
  test::TestWorld& test() { return board_.test(); }
  Item* PieceAt(int col, int row) { return board_.At(col, row).item.get(); }
  Vector3 CellPos(int col, int row) { return board_.At(col, row).transform().position(); }

  // Play begins now; RunTo runs the clock to that many seconds after it.
  void Play() {
    level().gameStatus(GameState::Playing);
    start_ = Now();
  }
  void RunTo(double seconds) { test().RunFor(start_ + seconds - Now()); }
  double Now() { return test().world().time().time; }

  // The pieces of the one move, as the search lists them.
  std::vector<Item*> Move() { return {PieceAt(0, 0), PieceAt(2, 0), PieceAt(3, 0)}; }
  void SwapTheMove() { test().Drag(CellPos(0, 0), CellPos(0, 0) + Vector3{0.5f, 0, 0}); }
  void SwapTheOtherMove() { test().Drag(CellPos(1, 2), CellPos(1, 2) - Vector3{0.5f, 0, 0}); }

  AI* opponent = nullptr;

 private:
  test::PieceBoard board_;
  double start_ = 0;
};

TEST(Opponent, AnIdlePlayerSeesTheHintOnTheMovesPiecesEveryCycle) {
  Watched board(kTwoMoves);
  const std::vector<Item*> move = board.Move();
  board.Play();
  board.RunTo(kFirstHint - 0.05);
  EXPECT_EQ(board.opponent->hintsShown, 0);
  EXPECT_TRUE(board.opponent->allowShowTip);
  EXPECT_EQ(board.opponent->corCount, 1);  // the hint waits
  board.RunTo(kFirstHint + 4 * kFrame);
  EXPECT_EQ(board.opponent->hintsShown, 1);
  for (Item* piece : move)
    EXPECT_EQ(piece->anim->currentStateName(), "tip");
  EXPECT_EQ(board.PieceAt(1, 0)->anim->currentStateName(), "idle");
  // Replayed a little more than every 2.8 s, with no attack on an ordinary level.
  board.RunTo(2 * kFirstHint - 0.05);
  EXPECT_EQ(board.opponent->hintsShown, 1);
  board.RunTo(2 * kFirstHint + 6 * kFrame);
  EXPECT_EQ(board.opponent->hintsShown, 2);
  EXPECT_EQ(board.opponent->bossAttacks, 0);
  EXPECT_EQ(board.opponent->corCount, 0);
}

// What happens while the hint waits; in every case it is dropped, and a later pass hints again.
struct DuringTheWait {
  const char* name;
  double at;  // seconds after play began
  std::function<void(Watched&)> act;
};

TEST(Opponent, AHintWhosePiecesChangedDuringTheWaitIsDropped) {
  const std::vector<DuringTheWait> cases = {
      // The move's cascade has settled by the time the wait ends; a hinted piece has dropped.
      {"another move early in the wait", 1.1,
       [](Watched& b) {
         b.SwapTheOtherMove();
         ASSERT_TRUE(b.test().RunUntil([&] { return !b.level().DragBlocked(); }, 1.6));
       }},
      // The cascade still holds the touch when the wait ends.
      {"the move late in the wait", 2.3, [](Watched& b) { b.SwapTheMove(); }},
      {"a hinted piece destroyed", 1.5,
       [](Watched& b) {
         b.test().world().Destroy(&b.PieceAt(2, 0)->gameObject());
         b.test().RunFrames(1);
         b.level().FindMatches();  // the next cascade's end hints again
       }},
  };
  for (const DuringTheWait& c : cases) {
    SCOPED_TRACE(c.name);
    Watched board(kTwoMoves);
    board.Play();
    board.RunTo(c.at);
    c.act(board);
    board.RunTo(kFirstHint + 0.1);
    EXPECT_EQ(board.opponent->hintsShown, 0);
    EXPECT_EQ(board.opponent->bossAttacks, 0);
    ASSERT_TRUE(board.test().RunUntil([&] { return board.opponent->hintsShown > 0; }, 10) ||
                board.level().gameStatus() == GameState::RegenLevel);
  }
}

TEST(Opponent, OfPassesRunningSideBySideOnlyOneHintWaits) {
  Watched board(kTwoMoves);
  board.Play();
  board.level().StartOpponentSearch();
  board.level().StartOpponentSearch();
  board.RunTo(kFirstHint + 0.1);
  EXPECT_EQ(board.opponent->hintsShown, 1);
  EXPECT_EQ(board.opponent->corCount, 0);
  board.RunTo(3 * kFirstHint + 0.2);
  EXPECT_EQ(board.opponent->hintsShown, 3);  // one cycle, not three
}

TEST(Opponent, ABossAttacksOnTheIdleRhythmNotDuringACascadeAndStopsOnceBeaten) {
  Watched board(kTwoMoves);
  LevelManager& level = board.level();
  level.isBossLevel = true;
  board.Play();
  board.RunTo(kFirstHint + 4 * kFrame);
  EXPECT_EQ(board.opponent->bossAttacks, 1);
  EXPECT_TRUE(board.opponent->isBossAttacking);
  EXPECT_TRUE(level.IsInvoking("BossIdle"));  // the boss's attack returns to idle
  board.RunTo(kFirstHint + 2.05);
  EXPECT_FALSE(board.opponent->isBossAttacking);  // the cooldown has passed
  board.RunTo(2 * kFirstHint + 6 * kFrame);
  EXPECT_EQ(board.opponent->bossAttacks, 2);

  // The move's cascade holds the hint and its attack until the board is still again.
  board.SwapTheMove();
  const int attacks = board.opponent->bossAttacks;
  ASSERT_TRUE(board.test().RunUntil([&] { return level.itemIsfalling; }, 1));
  while (level.itemIsfalling) {
    board.test().RunFrames(1);
    EXPECT_EQ(board.opponent->bossAttacks, attacks);
  }
  const int hints = board.opponent->hintsShown;
  ASSERT_TRUE(board.test().RunUntil([&] { return board.opponent->hintsShown > hints; }, 10));
  EXPECT_EQ(board.opponent->bossAttacks, attacks + 1);

  level.bossWin = true;
  board.test().RunFor(2 * kFirstHint + 0.1);
  EXPECT_EQ(board.opponent->hintsShown, hints + 3);
  EXPECT_EQ(board.opponent->bossAttacks, attacks + 1);
}

TEST(Opponent, ABoardWithoutAMoveIsReshuffledThroughTheOpponent) {
  Watched board(kNoMove);
  LevelManager& level = board.level();
  board.Play();
  board.RunTo(1 - 2 * kFrame);
  EXPECT_EQ(level.gameStatus(), GameState::Playing);
  board.RunTo(1 + 2 * kFrame);
  EXPECT_EQ(level.gameStatus(), GameState::RegenLevel);
  EXPECT_TRUE(level.isFromNoMatch);
  EXPECT_EQ(board.test().audio().PlayedCount("noMatch"), 1);
  EXPECT_EQ(board.opponent->reshufflesAsked, 1);
  EXPECT_EQ(board.opponent->hintsShown, 0);
}

// A swap that slides back holds the touch without a cascade, whose end would start the next
// pass: the pass that met it waits it out, or the board would never be reshuffled.
TEST(Opponent, ASwapSlidingBackAsTheSearchBeginsDoesNotEndTheLoop) {
  Watched board(kNoMove);
  LevelManager& level = board.level();
  board.Play();
  board.RunTo(0.95);
  board.SwapTheMove();  // no line: it slides back
  ASSERT_TRUE(level.DragBlocked());
  board.RunTo(1.1);
  EXPECT_EQ(level.gameStatus(), GameState::Playing);
  EXPECT_TRUE(
      board.test().RunUntil([&] { return level.gameStatus() == GameState::RegenLevel; }, 3));
}

TEST(Opponent, PassesWaitWhileTheLevelIsNotInPlay) {
  for (const GameState state : {GameState::WaitAfterClose, GameState::PreFailed}) {
    SCOPED_TRACE(static_cast<int>(state));
    Watched board(kNoMove);
    LevelManager& level = board.level();
    board.Play();
    board.RunTo(0.5);
    level.GameStatus = state;  // as a result or a menu would leave it, without its entry action
    board.RunTo(6);
    EXPECT_EQ(level.gameStatus(), state);
    EXPECT_EQ(board.test().audio().PlayedCount("noMatch"), 0);
    // The waiting pass goes on as soon as play does, before the one play's entry starts.
    level.gameStatus(GameState::Playing);
    board.test().RunFrames(2);
    EXPECT_EQ(level.gameStatus(), GameState::RegenLevel);
  }
}

}  // namespace
}  // namespace m3
