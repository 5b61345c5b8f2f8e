#include <gtest/gtest.h>

#include <array>

#include "menus/ProgressBarScript.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/TestBoard.h"

namespace m3 {
namespace {

constexpr Vector3 kPlaced{30, 12, 5};  // where the scene puts each marker

// A filled bar 400 wide in a canvas, hidden until the test shows it, with three markers that
// each carry a shown "reached" child.
class ProgressBar : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& canvas = test().Create("CanvasScore");
    canvas.AddComponent<Canvas>();
    bar_ = &test().Create("ProgressBar", &canvas);
    bar_->SetActive(false);
    bar_->AddComponent<RectTransform>().SetSizeDelta({400, 30});
    bar_->AddComponent<UiImage>().type = ImageType::Filled;
    script_ = &bar_->AddComponent<ProgressBarScript>();
    for (size_t i = 0; i < markers_.size(); ++i) {
      markers_[i] = &test().Create("Star" + std::to_string(i + 1), bar_);
      markers_[i]->transform().SetLocalPosition(kPlaced);
      test().Create("Reached", markers_[i]);
      script_->stars[i] = markers_[i];
    }
  }

  test::TestWorld& test() { return board_.test(); }
  LevelManager& level() { return board_.board(); }
  void Stars(int star1, int star2, int star3) {
    level().star1 = star1;
    level().star2 = star2;
    level().star3 = star3;
  }
  void Show() { bar_->SetActive(true); }
  Vector3 At(size_t marker) const { return markers_[marker]->transform().localPosition(); }
  int ReachedShown() const {
    int shown = 0;
    for (const GameObject* marker : markers_)
      shown += marker->GetChild(0)->activeSelf() ? 1 : 0;
    return shown;
  }
  float Fill() const { return bar_->GetComponent<UiImage>()->fillAmount(); }

  test::TestBoard board_;
  GameObject* bar_ = nullptr;
  ProgressBarScript* script_ = nullptr;
  std::array<GameObject*, 3> markers_{};
};

TEST_F(ProgressBar, MarkersSitAtTheirShareOfTheTopStarScore) {
  struct Case {
    int star1, star2, star3;
    float width;
    float x0, x1;
  };
  const Case cases[] = {
      {1000, 2000, 4000, 400, -100, 0},
      // The share is a whole per cent: 37.5 % places the marker at 37 %.
      {1500, 3000, 4000, 300, -39, 75},
      {4000, 4000, 4000, 400, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.star1 << "/" << c.star2 << "/" << c.star3);
    bar_->SetActive(false);
    for (GameObject* marker : markers_)
      marker->GetChild(0)->SetActive(true);
    bar_->GetComponent<RectTransform>()->SetSizeDelta({c.width, 30});
    Stars(c.star1, c.star2, c.star3);
    Show();
    EXPECT_FLOAT_EQ(At(0).x, c.x0);
    EXPECT_FLOAT_EQ(At(1).x, c.x1);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_FLOAT_EQ(At(i).y, kPlaced.y);
      EXPECT_FLOAT_EQ(At(i).z, 0);
    }
    EXPECT_FLOAT_EQ(At(2).x, kPlaced.x);  // the top star stays where the scene put it
    EXPECT_FLOAT_EQ(At(2).z, kPlaced.z);
    EXPECT_EQ(ReachedShown(), 0);
  }
}

// Without a top star score, or without a level, there is nothing to measure the markers against:
// they stay put, and only the reached marks are cleared.
TEST_F(ProgressBar, WithoutATopStarScoreTheMarkersStayWhereTheScenePutThem) {
  Stars(1000, 2000, 0);
  Show();
  for (size_t i = 0; i < markers_.size(); ++i) {
    EXPECT_FLOAT_EQ(At(i).x, kPlaced.x);
    EXPECT_FLOAT_EQ(At(i).z, kPlaced.z);
  }
  EXPECT_EQ(ReachedShown(), 0);

  bar_->SetActive(false);
  markers_[0]->GetChild(0)->SetActive(true);
  board_.world().Destroy(&level().gameObject());
  test().RunFrames(1);
  Show();
  EXPECT_FLOAT_EQ(At(0).x, kPlaced.x);
  EXPECT_EQ(ReachedShown(), 0);
}

TEST_F(ProgressBar, ShowingEmptiesTheBarWhichFillsAndStartsOverWhenFull) {
  ASSERT_FLOAT_EQ(Fill(), 1);  // an image starts full
  Stars(1000, 2000, 4000);
  Show();
  EXPECT_EQ(ProgressBarScript::Instance.get(), script_);
  EXPECT_EQ(script_->slider, bar_->GetComponent<UiImage>());
  EXPECT_FLOAT_EQ(script_->maxWidth, 1);
  EXPECT_FLOAT_EQ(Fill(), 0);

  script_->UpdateDisplay(0.4f);
  EXPECT_FLOAT_EQ(Fill(), 0.4f);
  script_->AddValue(0.3f);
  EXPECT_FLOAT_EQ(Fill(), 0.7f);
  EXPECT_FALSE(script_->IsFull());
  EXPECT_FLOAT_EQ(Fill(), 0.7f);
  script_->AddValue(0.5f);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_TRUE(script_->IsFull());
  EXPECT_FLOAT_EQ(Fill(), 0);

  script_->UpdateDisplay(0.6f);
  script_->ResetBar();
  EXPECT_FLOAT_EQ(Fill(), 0);
}

}  // namespace
}  // namespace m3
