/*
 * Builds the level map from the shipped level files and checks what a player sees and can tap. The
 * map is built hidden; a test writes stars and scores into the store, then `Show` activates the
 * map, which takes up that progress. Buttons, locks, labels and stars are read by their paths
 * under the map object, and the levels that accept a tap collect in `selected_`. Progress written
 * after `Show` needs the map hidden and shown again.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "board/MapLevelInfo.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapText.h"
#include "platform/map/MapView.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/InitScript.h"
#include "scene/MapInterface.h"
#include "support/TestArt.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 30;
// Found from this source file's own path, so the tests do not depend on a particular working
// directory.
const fs::path kAssets = fs::path(__FILE__).parent_path() / "../../assets";

// The shipped levels' map, seen by a 7-unit camera as on a 1080 x 1920 screen.
class MapInterfaceTest : public ::testing::Test {
 protected:
  MapInterfaceTest() {
    GameObject& eye = test_.Create("Main Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 0, -10});
    // An orthographic size is half the view's height: 7 units lie above the camera and 7 below,
    // which is why its lowest position is the map's bottom + 7.
    eye.AddComponent<Camera>().orthographicSize = 7;
    map_ = &test_.Create("LevelsMap");
    // Hidden before it is built, so the map does not take up progress until the test has prepared
    // the store.
    map_->SetActive(false);
    view_ = &BuildLevelMap(test_.world(), test::PaintedArt(), *map_, kLevels);
    view_->onLevelSelected.AddListener([this](int level) { selected_.push_back(level); });
  }

  void Show() {
    map_->SetActive(true);
    test_.RunFrames(1);
  }
  GameObject& Button(int level) { return *map_->FindChild(fmt::format("Levels/Level{}", level)); }
  bool LockShown(int level) { return Button(level).FindChild("Lock")->activeSelf(); }
  std::string Text(int level, const char* path) {
    return Button(level).FindChild(path)->GetComponent<MapText>()->text;
  }
  bool StarShown(int level, int star) {
    return Button(level).FindChild(fmt::format("Star{}", star))->activeSelf();
  }
  // On screen first, as a player would.
  void TapLevel(int level) {
    const Vector3 at = Button(level).transform().position();
    view_->camera->SetPosition({0, at.y});
    test_.Tap(at);
  }
  void Win(int level, int stars) {
    // Writes both a score and stars, as the lock goes by more than stars: with stars alone the
    // next level opens but its lock stays shown.
    store_.store().SetInt(InitScript::GetScoreKey(level), 1000 * stars);
    store_.store().SetInt(InitScript::GetLevelKey(level), stars);
  }
  float MarkerHeight() { return map_->FindChild("Marker")->transform().position().y; }

  // The resources and the store come before `test_`, whose services hold pointers to them, and are
  // destroyed after it.
  Resources resources_{kAssets};
  test::FreshStore store_;
  test::TestWorld test_{test::TestWorld::kSeed,
                        Services{.store = &store_.store(), .resources = &resources_}};
  GameObject* map_ = nullptr;
  MapView* view_ = nullptr;
  std::vector<int> selected_;
};

TEST_F(MapInterfaceTest, EveryButtonHasItsPartsAndTheMainCameraScrollsTheMap) {
  ASSERT_EQ(view_->levelCount(), kLevels);
  // Lower than any button, so level 1 passes the first comparison; from then on each button must
  // be above the one before.
  float below = -1e9f;
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    GameObject& button = Button(level);
    EXPECT_EQ(view_->LevelButton(level), &button);
    for (const char* part :
         {"Label", "Lock", "Lock/Number", "Star1", "Star2", "Star3", "TargetIcon"})
      EXPECT_NE(button.FindChild(part), nullptr) << part;
    // The path climbs, inside the map's ends.
    const float y = button.transform().position().y;
    EXPECT_GT(y, below);
    EXPECT_GT(y, view_->bottom);
    EXPECT_LT(y, view_->top);
    below = y;
  }
  ASSERT_TRUE(view_->camera);
  // Compares addresses: the map scrolls the main camera's own object and brings no second camera.
  EXPECT_EQ(&view_->camera->gameObject(), &Camera::Main(test_.world())->gameObject());
  EXPECT_EQ(view_->camera->map.get(), view_);
}

TEST_F(MapInterfaceTest, ANewPlayerHasOnlyLevelOneOpen) {
  Show();
  // Level 1 keeps the look the scene gives it: open, with its number.
  EXPECT_FALSE(LockShown(1));
  EXPECT_EQ(Text(1, "Label"), "1");
  for (int level = 2; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(LockShown(level));
    EXPECT_EQ(Text(level, "Label"), "");
    EXPECT_EQ(Text(level, "Lock/Number"), std::to_string(level));
    EXPECT_FALSE(view_->IsOpen(level));
  }
  EXPECT_EQ(MarkerHeight(), Button(1).transform().position().y + view_->markerOffset.y);
  // The camera rests on the map's lower end, with level 1 on the screen.
  EXPECT_EQ(view_->camera->position().y, view_->bottom + 7);
  // The locked level is tapped first, so if it were accepted, a 2 would stand before the 1 in
  // `selected_`.
  TapLevel(2);
  TapLevel(1);
  EXPECT_EQ(selected_, std::vector<int>{1});
}

TEST_F(MapInterfaceTest, GoalIconsComeFromEachLevelsFile) {
  Show();
  test_.RunFor(0.2);
  // Indexed by the numeric value of the level's target, so the order must match that enum: 0 gives
  // the score icon, 3 the blocks icon.
  const std::vector<std::string> icons = {art::kGoalScore, art::kGoalCollect, art::kGoalIngredient,
                                          art::kGoalBlocks};
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    // The expectation is read from the level file itself, so it does not rely on what the map has
    // loaded.
    const MapLevelInfo info =
        ReadMapLevelInfo(*resources_.LoadText(fmt::format("Levels/{}", level)));
    ASSERT_TRUE(info.target && info.limitType);
    // A time limit wins over the target: a level with target 3 shows the blocks icon only if its
    // limit is not TIME.
    const std::string expected = info.limitType == LIMIT::TIME
                                     ? std::string(art::kGoalTime)
                                     : icons[static_cast<size_t>(*info.target)];
    EXPECT_EQ(Button(level).FindChild("TargetIcon")->GetComponent<SpriteRenderer>()->spriteName(),
              expected);
  }
}

TEST_F(MapInterfaceTest, StarsWithoutAScoreOpenTheNextLevelUnderItsLock) {
  // The developer shortcut writes stars only.
  store_.store().SetInt(InitScript::GetLevelKey(1), 2);
  Show();
  // Two stars earned: the second is shown and the third stays hidden.
  EXPECT_TRUE(StarShown(1, 2));
  EXPECT_FALSE(StarShown(1, 3));
  // Being open and showing a lock are separate states. Taps follow the first, so level 2 can be
  // chosen although its lock is drawn.
  EXPECT_TRUE(view_->IsOpen(2));
  EXPECT_TRUE(LockShown(2));
  TapLevel(2);
  EXPECT_EQ(selected_, std::vector<int>{2});
}

TEST_F(MapInterfaceTest, BackFromAWinTheMapShowsTheStarsAndOpensTheNextLevel) {
  Win(1, 3);
  Win(2, 1);
  Show();
  EXPECT_EQ(view_->LastOpenLevel(), 3);
  map_->SetActive(false);  // playing level 3
  // Saved while the map is hidden, so the stars and the open level below can only be right if
  // showing the map reads the store again.
  Win(3, 2);
  Show();
  EXPECT_TRUE(StarShown(3, 2));
  EXPECT_FALSE(LockShown(4));
  EXPECT_EQ(Text(4, "Label"), "4");
  EXPECT_EQ(view_->LastOpenLevel(), 4);
  // The marker is given a second to travel to level 4 before its height is compared.
  test_.RunFor(1);
  EXPECT_FLOAT_EQ(MarkerHeight(), Button(4).transform().position().y + view_->markerOffset.y);
  TapLevel(4);
  // Level 5 is still closed, so this tap must leave `selected_` with level 4 alone.
  TapLevel(5);
  EXPECT_EQ(selected_, std::vector<int>{4});
}

}  // namespace
}  // namespace m3
