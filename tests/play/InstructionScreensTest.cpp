/*
 * Runs the hint on level 5 and on level 26, sampling the arrow's position and counting the hide
 * call over five virtual seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "play/LevelManager.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

TEST(ShowHint, OnlyLevel26ShowsTheArrowSwingingForFiveSeconds) {
  for (const int currentLevel : {5, 26}) {
    SCOPED_TRACE(currentLevel);
    test::TestBoard board;
    LevelManager& level = board.board();
    level.currentLevel = currentLevel;
    GameObject& arrow = board.test().Create("hintArrow");
    arrow.SetActive(false);
    level.hintArrow = &arrow;
    int hidden = 0;
    // This operation only counts its calls and hides nothing, which is why the arrow is still
    // active at the end.
    level.RegisterOperation("HideHintArrow", [&hidden] { ++hidden; });

    level.ShowHint();
    EXPECT_TRUE(board.test().log().Contains("CL - " + std::to_string(currentLevel)));
    board.test().RunFor(0.5);
    const float farOut = arrow.transform().localPosition().x;
    board.test().RunFor(0.5);
    const float back = arrow.transform().localPosition().x;
    // The waits add up to 0.5 + 0.5 + 3.9 = 4.9 s, just short of the hide call; the next 0.2 s
    // crosses it.
    board.test().RunFor(3.9);
    EXPECT_EQ(hidden, 0);
    board.test().RunFor(0.2);
    if (currentLevel == 26) {
      EXPECT_TRUE(arrow.activeSelf());
      EXPECT_NEAR(farOut, 180, 10);
      EXPECT_NEAR(back, 0, 10);
      EXPECT_EQ(hidden, 1);
    } else {
      EXPECT_FALSE(arrow.activeSelf());
      EXPECT_EQ(farOut, 0);
      EXPECT_EQ(hidden, 0);
    }
  }
}

}  // namespace
}  // namespace m3
