/*
 * Checks when a level ends and what follows. CheckWinLose weighs the moves left, the goal, the
 * first star and the boss, and leaves the state at Playing or moves it to PreWinAnimations or
 * PreFailed. TimeTick drives the limit on timed levels, and entering Win starts a delayed
 * follow-up. The tests set the controller's fields directly, so no board is played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "support/TestBoard.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using test::TestBoard;

class WinLose : public ::testing::Test {
 protected:
  // Starts each test in Playing with the first star at 1000, the score a win has to reach.
  WinLose() : board_(Services{.store = &store_.store()}) {
    level().star1 = 1000;
    level().gameStatus(GameState::Playing);
  }
  LevelManager& level() { return board_.board(); }

  // Declared before the board because the board's services point to this store, which must be
  // built first and outlive it.
  test::FreshStore store_;
  TestBoard board_;
};

TEST_F(WinLose, TheCheckWeighsLimitGoalScoreAndBoss) {
  struct Case {
    const char* name;
    Target target;
    int limit;
    bool goalDone;
    int score;
    bool boss;
    bool bossWin;
    GameState result;
  };
  // A win needs the goal met, at least 1000 points and the boss beaten if there is one. A score
  // level also waits for its moves to run out, while a collect level ends early. With moves left
  // an unmet condition means playing on; with none left it means failure.
  const Case cases[] = {
      {"score level with moves left", Target::SCORE, 5, true, 5000, false, false,
       GameState::Playing},
      {"score level out of moves", Target::SCORE, 0, true, 1000, false, false,
       GameState::PreWinAnimations},
      {"score level short of a star", Target::SCORE, 0, true, 999, false, false,
       GameState::PreFailed},
      {"collect done early", Target::COLLECT, 5, true, 1000, false, false,
       GameState::PreWinAnimations},
      {"collect done, score short", Target::COLLECT, 5, true, 999, false, false,
       GameState::Playing},
      {"collect done, score short, out of moves", Target::COLLECT, 0, true, 999, false, false,
       GameState::PreFailed},
      {"blocks left, out of moves", Target::BLOCKS, 0, false, 5000, false, false,
       GameState::PreFailed},
      {"boss standing", Target::COLLECT, 3, true, 5000, true, false, GameState::Playing},
      {"boss standing, out of moves", Target::COLLECT, 0, true, 5000, true, false,
       GameState::PreFailed},
      {"boss beaten, out of moves", Target::COLLECT, -2, true, 5000, true, true,
       GameState::PreWinAnimations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one controller, so the state left by the last result is reset first.
    level().gameStatus(GameState::Playing);
    level().target = c.target;
    level().Limit = c.limit;
    level().ingrCountTarget = {c.goalDone ? 0 : 3, 0};
    // An unfinished block goal needs blocks left, since the collect counts do not speak for it.
    level().SetTargetBlocks(c.target == Target::BLOCKS && !c.goalDone ? 2 : 0);
    LevelManager::Score = c.score;
    level().isBossLevel = c.boss;
    level().bossWin = c.bossWin;
    level().CheckWinLose();
    EXPECT_EQ(level().gameStatus(), c.result);
    // A limit below zero is brought up to 0, as in the last case, which starts at -2.
    EXPECT_EQ(level().Limit, std::max(c.limit, 0));
  }
}

TEST_F(WinLose, WithNothingLeftToPlayTheCheckWaitsForTheCascadeToEnd) {
  level().target = Target::SCORE;
  LevelManager::Score = 500;
  level().Limit = 0;
  // 500 points with no moves would fail at once. The falling pieces hold the verdict back, and
  // after the score reaches 1200 the same check gives a win.
  level().itemIsfalling = true;  // its later steps may still reach the first star
  level().CheckWinLose();
  EXPECT_EQ(level().gameStatus(), GameState::Playing);
  EXPECT_EQ(level().Limit, 0);
  LevelManager::Score = 1200;
  level().itemIsfalling = false;
  level().CheckWinLose();
  EXPECT_EQ(level().gameStatus(), GameState::PreWinAnimations);
}

TEST_F(WinLose, TheClockRunsOnlyWhilePlaying) {
  level().limitType = LIMIT::TIME;
  level().target = Target::SCORE;
  level().Limit = 60;
  // 1/64 is exact in binary, so 64 frames add up to precisely one second and no tick slips into
  // the next frame.
  board_.test().runtime().SetFrameDelta(1.0 / 64);  // frames that land on whole seconds
  level().StartRoutine(level().TimeTick());
  EXPECT_EQ(level().Limit, 59);  // the first pass comes at once
  // Ticks at 1, 2 and 3 s take the limit from 59 to 56.
  board_.test().RunFor(3.01);
  EXPECT_EQ(level().Limit, 56);
  level().gameStatus(GameState::Pause);  // time stands still
  board_.test().RunFor(3);
  EXPECT_EQ(level().Limit, 56);
  level().gameStatus(GameState::PreWinAnimations);
  // Time is set running again, so a limit that stays at 56 is due to the state and not to a frozen
  // clock.
  board_.world().SetTimeScale(1);
  board_.test().RunFor(2);
  EXPECT_EQ(level().Limit, 56);
}

TEST_F(WinLose, TheResultFollowUpComesFiveSecondsAfterTheScreen) {
  GameObject& next = board_.test().Create("Next");
  GameObject& complete = board_.test().Create("Complete");
  complete.SetActive(false);
  level().NextButton = &next;
  level().LevelCompleteScreen = &complete;
  level().gameStatus(GameState::Win);
  EXPECT_TRUE(complete.activeSelf());
  EXPECT_FALSE(next.activeSelf());
  // The button is hidden by the win and must still be hidden at 4.9 s; the next 0.2 s passes the
  // five-second mark.
  board_.test().RunFor(4.9);
  EXPECT_FALSE(next.activeSelf());
  board_.test().RunFor(0.2);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_EQ(level().passLevelCounter, 1);
  EXPECT_EQ(board_.test().audio().PlayedCount("complete1"), 1);
  // A match at position 0 means the last log line begins with this text; whatever follows it is
  // left open.
  EXPECT_EQ(board_.test().log().lines().back().rfind("WaitAndPrint 5.0", 0), 0u);
}

}  // namespace
}  // namespace m3
