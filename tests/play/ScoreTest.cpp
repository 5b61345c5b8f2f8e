/*
 * Checks how awarded points become a total, stars, star sounds and a floating label. Tests call
 * PopupScore with points, a position and a colour index, or destroy pieces and blocks so that the
 * award comes from play. The star marks are both output and state: a mark that is already active
 * is not played again. The total is static, so the fixture clears it.
 */
#include <gtest/gtest.h>

#include <array>

#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "scene/ScorePopupTemplate.h"
#include "support/PieceBoard.h"

namespace m3 {
namespace {

// A controller with thresholds 1000/2500/4000, hidden star marks and the score canvas.
class Score : public ::testing::Test {
 protected:
  // The marks start hidden, because a visible one counts as already earned and makes no sound. The
  // label needs the CanvasScore object as its parent.
  void SetUp() override {
    LevelManager::Score = 0;
    level().star1 = 1000;
    level().star2 = 2500;
    level().star3 = 4000;
    for (size_t i = 0; i < marks_.size(); ++i) {
      marks_[i] = &board_.test().Create("Star" + std::to_string(i + 1));
      marks_[i]->SetActive(false);
    }
    level().star1Anim = marks_[0];
    level().star2Anim = marks_[1];
    level().star3Anim = marks_[2];
    board_.test().Create("CanvasScore").AddComponent<Canvas>();
  }

  LevelManager& level() { return board_.board(); }
  int StarSounds() { return board_.test().audio().PlayedCount("getStarIngr"); }
  int MarksShown() {
    int shown = 0;
    for (const GameObject* mark : marks_)
      shown += mark->activeSelf() ? 1 : 0;
    return shown;
  }
  GameObject* Popup() { return board_.world().Find("PopupScore(Clone)"); }

  test::PieceBoard board_;
  std::array<GameObject*, 3> marks_{};
};

TEST_F(Score, OneAwardPastEveryThresholdGivesThreeStarsAndThreeSounds) {
  LevelManager::Score = 900;
  // 900 + 3200 = 4100 passes 1000, 2500 and 4000 in one step, so no mark may be skipped.
  level().PopupScore(3200, {}, 0);
  EXPECT_EQ(LevelManager::Score, 4100);
  EXPECT_EQ(level().stars, 3);
  EXPECT_EQ(MarksShown(), 3);
  EXPECT_EQ(StarSounds(), 3);

  level().PopupScore(10, {}, 0);  // marks already shown stay silent
  EXPECT_EQ(StarSounds(), 3);
}

// A threshold counts once it is met exactly: 1000 gives the first star, 2499 still one, and 2500
// the second.
TEST_F(Score, StarsClimbOneThresholdAtATime) {
  level().PopupScore(1000, {}, 0);
  EXPECT_EQ(level().stars, 1);
  EXPECT_EQ(MarksShown(), 1);
  level().PopupScore(1499, {}, 0);
  EXPECT_EQ(level().stars, 1);
  level().PopupScore(1, {}, 0);
  EXPECT_EQ(level().stars, 2);
  EXPECT_EQ(MarksShown(), 2);
  EXPECT_EQ(StarSounds(), 2);
}

TEST_F(Score, AMarkShownBeforeIsNotPlayedAgain) {
  // Shown without an award, so the star is counted but its sound stays off.
  marks_[0]->SetActive(true);
  level().PopupScore(1200, {}, 0);
  EXPECT_EQ(level().stars, 1);
  EXPECT_EQ(StarSounds(), 0);
}

TEST_F(Score, WithoutLabelsTheScoreStillCountsAndStarsUpdate) {
  level().showPopupScores = false;
  level().PopupScore(2600, {1, 2, 0}, 1);
  EXPECT_EQ(LevelManager::Score, 2600);
  EXPECT_EQ(level().stars, 2);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(Score, TheLabelFloatsInThePieceColourUnderTheScoreCanvasForAMoment) {
  ASSERT_TRUE(level().showPopupScores);
  level().PopupScore(120, {1, 2, 0}, 2);
  GameObject* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent()->name(), "CanvasScore");
  EXPECT_NEAR(popup->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(popup->transform().position().y, 2, 1e-4);
  EXPECT_NEAR(popup->transform().localScale().x, 1 / 1.5f, 1e-6);
  const Label* label = popup->GetComponentInChildren<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "120");
  EXPECT_EQ(label->color, level().scoresColors[2]);
  EXPECT_EQ(label->outlineColor, level().scoresColorsOutline[2]);

  // The label is still there after 0.25 s and gone by 0.35 s.
  board_.test().RunFor(0.25);
  EXPECT_NE(Popup(), nullptr);
  board_.test().RunFor(0.1);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(Score, AColourWithoutAnEntryKeepsTheLabelsOwn) {
  // Index 99 lies past the end of the colour lists, so the label must keep its own colours instead
  // of reading from them.
  level().PopupScore(100, {}, 99);
  const Label* label = Popup()->GetComponentInChildren<Label>();
  EXPECT_EQ(label->color, Color::White());
  EXPECT_NE(label->outlineColor, level().scoresColorsOutline[0]);
  EXPECT_EQ(label->text, "100");
}

TEST_F(Score, DestroyedPiecesAndHitCellsAwardTheirPoints) {
  // The first destroy gives 10 for the piece and then 100 for the solid neighbour, 110 in all. The
  // silent destroy adds nothing and the block layer adds another 100, which makes 210.
  board_.Build(test::LevelText({"10 14 10 20"}));
  board_.Put(0, 0, 0).DestroyItem(true);
  EXPECT_EQ(LevelManager::Score, 10);
  board_.test().RunFor(1);  // the destroy animation, then the hit on the solid neighbour
  EXPECT_EQ(LevelManager::Score, 110);

  board_.Put(2, 0, 0).DestroyItem();  // without showScore the piece gives nothing
  board_.At(3, 0).DestroyBlock();     // the block layer gives scoreForBlock
  board_.test().RunFor(1);
  EXPECT_EQ(LevelManager::Score, 210);
}

}  // namespace
}  // namespace m3
