#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"

namespace m3 {
namespace {

// A health bar 400 units wide, centred on a 1080 x 1920 screen (x 340 to 740), with a fill image
// child that the slider finds when it starts.
class SliderTest : public test::UiFixture {
 protected:
  SliderTest() {
    UiImage& back = AddImage("BossHealthBar", AddCanvas("Canvas"), test::Centred({400, 40}));
    slider = &back.gameObject().AddComponent<Slider>();
    fill = &AddImage("Fill", back, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    fill->type = ImageType::Filled;
    slider->onValueChanged.AddListener([this](float value) { changes.push_back(value); });
    t.RunFrames(1);
  }

  Slider* slider;
  UiImage* fill;
  std::vector<float> changes;
};

TEST_F(SliderTest, KeepsItsValueInRangeAndShowsItAsTheFill) {
  EXPECT_EQ(slider->fillImage(), fill);
  EXPECT_EQ(fill->fillAmount(), 0);
  slider->SetMaxValue(30);  // boss health 30
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
  slider->SetValue(45);
  EXPECT_EQ(slider->value(), 30);
  EXPECT_EQ(fill->fillAmount(), 1);
  slider->SetValue(NAN);
  EXPECT_EQ(slider->value(), 0);
  slider->SetValue(20);
  slider->SetMaxValue(10);  // a smaller range pulls the value in
  EXPECT_EQ(slider->value(), 10);
  slider->SetMinValue(10);
  EXPECT_EQ(slider->normalizedValue(), 0);
  EXPECT_EQ(fill->fillAmount(), 0);
  EXPECT_THAT(changes, ::testing::ElementsAre(12, 30, 0, 20, 10));
}

TEST_F(SliderTest, FollowsThePointerOnlyWhenInteractable) {
  t.Create("EventSystem").AddComponent<EventSystem>();
  slider->SetMaxValue(10);
  TapScreen({440, 960});
  EXPECT_EQ(slider->value(), 0);  // a display bar

  slider->interactable = true;
  t.runtime().PointerDown({440, 960});
  t.RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  t.runtime().PointerMove({900, 1500});  // dragged past the end, off the bar
  t.RunFrames(1);
  EXPECT_EQ(slider->value(), 10);
  t.runtime().PointerUp({900, 1500});
  t.RunFrames(1);
  EXPECT_EQ(fill->fillAmount(), 1);

  fill->fillMethod = FillMethod::Vertical;
  TapScreen({440, 970});  // a quarter of the way up
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

}  // namespace
}  // namespace m3
