#include <gtest/gtest.h>

#include <string>

#include "battle/Rocket.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/DestructionBoard.h"

namespace m3 {
namespace {

// Each 0.05 s step of a flight resumes in the next frame, and 13 steps use up its 0.8 s.
constexpr double kFrame = 1.0 / 16;
constexpr int kStepsInFlightTime = 13;
constexpr const char* kRocketClone = "Rocket(Clone)";
constexpr const char* kRowClearing = "strippedExplosion";

// A laid board in play, the rocket's caller having blocked input; one frame is one step.
struct RocketBoard {
  void Launch(const char* layout, int column) {
    Play(layout);
    level().DragBlocked(true);
    level().EnableRocket(column, 0, nullptr);
  }
  // The layout in play, refilled from six colours, a frame taking kFrame.
  void Play(const char* layout) {
    board_.LayOut(layout);
    level().colorLimit = 6;
    level().gameStatus(GameState::Playing);
    board_.test().runtime().SetFrameDelta(kFrame);
    Step();
  }

  LevelManager& level() { return board_.level(); }
  GameObject* RocketInFlight() { return level().GameField->FindChild(kRocketClone); }
  void Step(int steps = 1) { board_.test().RunFrames(steps); }
  // The flight over and its cascade too.
  bool Settled() {
    return board_.test().RunUntil([this] {
      return !RocketInFlight() && !level().DragBlocked() && !level().itemIsfalling &&
             level().IsAllItemsFallDown();
    });
  }

  test::DestructionBoard board_;
};

class RocketFlight : public ::testing::Test, protected RocketBoard {};

TEST_F(RocketFlight, ClimbsFromTheBottomOneStepAPieceThenClearsTheTopPiecesRow) {
  Launch("0 1 2/3 4 0/1 2 3/4 0 1", 1);
  EXPECT_EQ(level().rocketsFired, 1);
  GameObject* rocket = RocketInFlight();
  ASSERT_NE(rocket, nullptr);
  EXPECT_TRUE(rocket->activeInHierarchy());
  // It set off below the bottom cell, in front of the pieces, and climbs to the height of the
  // column count.
  EXPECT_NEAR(rocket->transform().localPosition().x, 1.2f, 1e-5);
  EXPECT_NEAR(rocket->transform().localPosition().y, -3.6f + (3 + 3.6f) * kFrame / 0.8f, 1e-4);
  EXPECT_EQ(rocket->transform().localPosition().z, -3);

  for (const char* after : {"0 1 2/3 4 0/1 2 3/4 . 1", "0 1 2/3 4 0/1 . 3/4 . 1",
                            "0 1 2/3 . 0/1 . 3/4 . 1", ". . ./3 . 0/1 . 3/4 . 1"}) {
    Step();
    EXPECT_EQ(board_.Layout(), after);
  }
  EXPECT_EQ(board_.Played(kRowClearing), 1);
  EXPECT_TRUE(level().DragBlocked());

  // The cascade at its end refills the board and gives input back.
  ASSERT_TRUE(Settled());
  EXPECT_EQ(RocketInFlight(), nullptr);
  EXPECT_FALSE(level().DragBlocked());
  EXPECT_EQ(board_.Layout().find('.'), std::string::npos) << board_.Layout();
}

TEST_F(RocketFlight, TheTappedPieceAloneInItsColumnIsTheTopPieceAndItsRowGoesAtOnce) {
  Launch("0 1 2/3 . 0/1 . 3", 1);
  Step();
  EXPECT_EQ(board_.Layout(), ". . ./3 . 0/1 . 3");
  EXPECT_EQ(board_.Played(kRowClearing), 1);
}

TEST_F(RocketFlight, APieceGoneBeforeTheRocketReachesItIsPassedOver) {
  Launch("0 1 2/3 4 0/1 2 3/4 0 1", 1);
  board_.PieceAt(1, 2)->DestroyItem();
  // It keeps its pace: the gone piece's step does nothing.
  Step(2);
  EXPECT_EQ(board_.Layout(), "0 1 2/3 4 0/1 . 3/4 . 1");
  Step();
  EXPECT_EQ(board_.Layout(), "0 1 2/3 . 0/1 . 3/4 . 1");
}

TEST(RocketFlights, ATopPieceTheRowCannotDestroyKeepsItBurningUntilTheCountOrTheTimeRunsOut) {
  struct Case {
    const char* layout;
    const char* rowCleared;
    int steps;         // of the whole flight
    int rowClearings;  // on the steps after the pieces below the top one
  };
  for (const Case& c : {
           // 3 rows: the row's count stops at 3 x 3, after 8 clearings.
           Case{"0 B 2/3 4 0/1 2 3", ". B ./3 . 0/1 . 3", 10, 8},
           Case{"0 I 2/3 4 0/1 2 3", ". I ./3 . 0/1 . 3", 10, 8},
           // 5 rows: the flight's time ends it first, after 4 pieces and 9 clearings.
           Case{"0 B 2/3 4 0/1 2 3/4 0 1/2 3 4", ". B ./3 . 0/1 . 3/4 . 1/2 . 4",
                kStepsInFlightTime, 9},
       }) {
    SCOPED_TRACE(c.layout);
    RocketBoard flight;
    flight.Launch(c.layout, 1);
    flight.Step(c.steps - 1);
    EXPECT_EQ(flight.board_.Layout(), c.rowCleared);
    ASSERT_NE(flight.RocketInFlight(), nullptr);
    flight.Step();
    EXPECT_EQ(flight.board_.Played(kRowClearing), c.rowClearings);
    flight.Step();
    EXPECT_EQ(flight.RocketInFlight(), nullptr);
    ASSERT_TRUE(flight.Settled());
    EXPECT_FALSE(flight.level().DragBlocked());
  }
}

TEST_F(RocketFlight, AColumnOffTheBoardLaunchesNothingAndGivesInputBack) {
  Launch("0 1 2/3 4 0/1 2 3", 3);
  EXPECT_TRUE(board_.test().log().Contains("No rocket for column 3"));
  EXPECT_EQ(level().rocketsFired, 0);
  EXPECT_EQ(RocketInFlight(), nullptr);
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(level().DragBlocked());
  EXPECT_EQ(board_.Layout(), "0 1 2/3 4 0/1 2 3");
}

// The rocket standing in the scene sweeps the first column, a frame an entry from the bottom,
// as soon as it is shown.
TEST_F(RocketFlight, TheSceneRocketSweepsTheFirstColumnPastAnEmptyCell) {
  Play("0 1 2/. 4 0/1 2 3/4 0 1");
  GameObject& object = board_.world().CreateObject("Rocket");
  object.SetActive(false);
  Rocket& rocket = object.AddComponent<Rocket>();
  rocket.WorkFor(level());
  object.SetActive(true);
  EXPECT_EQ(object.parent(), level().LastRaw[0].get());
  EXPECT_EQ(object.transform().localPosition().z, -3);

  for (const char* after : {"0 1 2/. 4 0/1 2 3/. 0 1", "0 1 2/. 4 0/. 2 3/. 0 1",
                            "0 1 2/. 4 0/. 2 3/. 0 1", ". 1 2/. 4 0/. 2 3/. 0 1"}) {
    EXPECT_EQ(board_.Layout(), after);
    Step();
  }
  Step(kStepsInFlightTime - 4);
  EXPECT_FALSE(object.activeSelf());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(board_.Layout().find('.'), std::string::npos) << board_.Layout();
}

}  // namespace
}  // namespace m3
