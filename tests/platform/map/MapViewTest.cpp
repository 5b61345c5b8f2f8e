/*
 * Plays a map of levels through its store, its pointer input and its camera, and checks which
 * levels open, which taps count and where the camera and marker come to rest. The fixture builds a
 * small world in which map and camera refer to each other; a test usually writes stars, runs a
 * frame so that the map takes them up, then taps, drags or hides the map. A press can end as a tap
 * or as a drag, so the tests look at the raised levels and the camera's height together. The last
 * test places a text box on the screen through the same camera.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Store.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapText.h"
#include "platform/map/MapView.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

constexpr float kStep = 3;      // between two buttons
constexpr float kHalfView = 2;  // the camera's half height

// Pads the number to three digits, so level 2 gives "Level.002.StarsCount". It has to match the
// key the view reads by default, or SetStars would have no effect on the map.
std::string StarsKey(int level) {
  return fmt::format("Level.{:03}.StarsCount", level);
}

// A hundred pixels make one world unit, so a button's face is one unit square.
SpriteRef Square() {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "square";
  sprite->image = std::make_shared<Image>(100, 100);
  return sprite;
}

// A map of buttons one above the other, kStep apart from y 0, its ends two units beyond the first
// and last, so the camera's height stays within 0 ... (levels - 1) * kStep.
class MapFixture {
 public:
  // test_ receives the address of the store, which works because store_ is declared before it.
  explicit MapFixture(int levels = 5) : test_(test::TestWorld::kSeed, Services{&store_.store()}) {
    GameObject& eye = test_.Create("Main Camera");
    // The tag makes this the camera through which the world turns screen positions into world
    // positions.
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().orthographicSize = kHalfView;
    camera_ = &eye.AddComponent<MapCamera>();

    map_ = &test_.Create("LevelsMap");
    view_ = &map_->AddComponent<MapView>();
    // Each side needs the other: the camera takes its limits from the map, and the map moves the
    // camera to a level.
    view_->camera = camera_;
    camera_->map = view_;
    view_->bottom = -2;
    // Five levels give a top of 4 * 3 + 2 = 14. With a half view of 2, the camera can then go from
    // -2 + 2 = 0 to 14 - 2 = 12, the heights of the first and last buttons.
    view_->top = static_cast<float>(levels - 1) * kStep + 2;
    const SpriteRef square = Square();
    for (int n = 1; n <= levels; ++n) {
      GameObject& button = test_.Create(fmt::format("Level{}", n), map_);
      button.transform().SetPosition({0, Height(n), 0});
      button.AddComponent<SpriteRenderer>().sprite = square;
      button.AddComponent<BoxCollider2D>();
      // The stars start hidden, so one that shows has been switched on by the view.
      for (int i = 1; i <= MapView::kStars; ++i)
        test_.Create(fmt::format("Star{}", i), &button).SetActive(false);
      view_->AddLevel(button);
    }
    marker_ = &test_.Create("Marker", map_);
    view_->marker = marker_;
    view_->markerOffset = {0, 1};
    view_->onLevelSelected.AddListener([this](int level) { selected.push_back(level); });
  }

  // Level 1 is at 0, level 2 at 3 and level 5 at 12.
  static float Height(int level) { return static_cast<float>(level - 1) * kStep; }
  void SetStars(int level, int stars) { store_.store().SetInt(StarsKey(level), stars); }
  bool StarShown(int level, int star) const {
    return view_->LevelButton(level)->FindChild(fmt::format("Star{}", star))->activeSelf();
  }
  Color Face(int level) const {
    return view_->LevelButton(level)->GetComponent<SpriteRenderer>()->color;
  }
  float CameraHeight() const { return camera_->transform().position().y; }

  // Straight up or down the screen, one frame per step, through the pointer's screen positions.
  void DragScreen(float fromY, float toY, int steps = 6) {
    test_.runtime().PointerDown({270, fromY});
    // A frame after each pointer event lets the camera follow the drag step by step, which is also
    // what gives it a speed to be flung with.
    test_.RunFrames(1);
    for (int step = 1; step <= steps; ++step) {
      // The last step lands exactly on toY. From 500 to 740 in six steps, the pointer moves 40
      // pixels a frame.
      test_.runtime().PointerMove({270, fromY + (toY - fromY) * static_cast<float>(step) / steps});
      test_.RunFrames(1);
    }
    test_.runtime().PointerUp({270, toY});
    test_.RunFrames(1);
  }
  // Takes the button's place in the world, so the camera should be showing that level when this is
  // called.
  void TapLevel(int level) { test_.Tap({0, Height(level), 0}); }

  test::TestWorld& test() { return test_; }
  MapView& view() { return *view_; }
  MapCamera& camera() { return *camera_; }
  GameObject& map() { return *map_; }
  GameObject& marker() { return *marker_; }

  std::vector<int> selected;

 private:
  test::FreshStore store_;
  test::TestWorld test_;
  MapCamera* camera_ = nullptr;
  GameObject* map_ = nullptr;
  MapView* view_ = nullptr;
  GameObject* marker_ = nullptr;
};

TEST(MapView, OpensALevelOnlyAfterAStarOnTheOneBefore) {
  struct Case {
    const char* name;
    std::vector<int> stars;  // levels 1 ... 5
    std::vector<bool> open;
    int lastOpen;
  };
  const Case cases[] = {
      {"a new player", {0, 0, 0, 0, 0}, {true, false, false, false, false}, 1},
      {"two won", {3, 1, 0, 0, 0}, {true, true, true, false, false}, 3},
      {"every level won", {1, 2, 3, 1, 2}, {true, true, true, true, true}, 5},
      // Stars written out of order: a level opens by its neighbour's stars alone.
      {"a gap", {0, 0, 2, 0, 0}, {true, false, false, true, false}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, so no stars carry over from the one before.
    MapFixture map;
    for (int level = 1; level <= 5; ++level)
      map.SetStars(level, c.stars[static_cast<size_t>(level - 1)]);
    // The stars are already in the store when the first frame runs, so the view finds them as it
    // starts.
    map.test().RunFrames(1);
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(level);
      const bool open = c.open[static_cast<size_t>(level - 1)];
      EXPECT_EQ(map.view().IsOpen(level), open);
      EXPECT_EQ(map.Face(level) == Color{}, open);  // closed faces are dimmed
      for (int star = 1; star <= MapView::kStars; ++star)
        EXPECT_EQ(map.StarShown(level, star), star <= c.stars[static_cast<size_t>(level - 1)]);
    }
    // This is the highest open level, not the end of an unbroken row: in the gap case level 2 is
    // closed, yet the two stars on level 3 make it 4.
    EXPECT_EQ(map.view().LastOpenLevel(), c.lastOpen);
    // The 1 is the height of markerOffset above the button.
    EXPECT_EQ(map.marker().transform().position().y, MapFixture::Height(c.lastOpen) + 1);
  }
}

TEST(MapView, RaisesTheLevelOfATapOnlyOnOpenLevelsWhileTapsAreOn) {
  struct Case {
    const char* name;
    int tapped;
    bool tapsOn;
    std::vector<int> raised;
  };
  const Case cases[] = {
      {"level 1 with nothing stored", 1, true, {1}},
      {"the level after a won one", 3, true, {3}},
      {"a closed level", 4, true, {}},
      {"an open level with taps off", 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture map;
    map.SetStars(1, 2);
    // With stars on levels 1 and 2, the levels 1 to 3 are open and 4 is closed.
    map.SetStars(2, 1);
    map.test().RunFrames(1);
    if (!c.tapsOn) map.view().DisableMapclick();
    // Brings the button to the middle of the view, so that a tap which raises nothing was refused
    // and did not just miss.
    map.camera().SetPosition({0, MapFixture::Height(c.tapped)});
    map.TapLevel(c.tapped);
    EXPECT_EQ(map.selected, c.raised);
  }
}

TEST(MapView, TapsWorkAgainOnceSwitchedBackOn) {
  MapFixture map;
  map.test().RunFrames(1);
  map.view().DisableMapclick();
  EXPECT_FALSE(map.view().clickEnabled());
  map.TapLevel(1);
  map.view().EnableMapClick();
  map.TapLevel(1);
  // One entry and not two: the tap made while taps were off is dropped, not kept for later.
  EXPECT_EQ(map.selected, std::vector<int>{1});
  // Beside every button: nothing.
  map.test().Tap({3, 0, 0});
  EXPECT_EQ(map.selected, std::vector<int>{1});
}

TEST(MapCamera, ADragScrollsTheMapAndRaisesNothing) {
  MapFixture map;
  map.test().RunFrames(1);
  map.camera().SetPosition({0, 6});
  // The screen is 960 pixels for 4 units: 240 pixels down pull the map down by one unit.
  map.DragScreen(500, 740);
  EXPECT_TRUE(map.selected.empty());  // it started and ended on level 3's button
  // One unit of drag takes the camera from 6 to 7; the half unit above leaves room for gliding in
  // the frame of the release.
  EXPECT_GE(map.CameraHeight(), 7);
  EXPECT_LT(map.CameraHeight(), 7.5);
  EXPECT_GT(map.camera().velocity(), 0);  // flung on, slowing down
  map.test().RunFor(3);
  EXPECT_EQ(map.camera().velocity(), 0);
  const float rest = map.CameraHeight();
  // The fling carried the camera further than the drag alone, but not past the last level.
  EXPECT_GT(rest, 7);
  EXPECT_LE(rest, MapFixture::Height(5));
  EXPECT_EQ(map.camera().position().y, rest);
}

TEST(MapCamera, StaysBetweenTheMapsEnds) {
  struct Case {
    const char* name;
    float start;
    float dragToY;  // from the screen's middle
    float expected;
  };
  // Both drags cover 4480 pixels, more than 18 units, from starts only two units away from the end
  // they run into.
  const Case cases[] = {
      {"pulled far down", 10, 960 + 4000, MapFixture::Height(5)},
      {"pulled far up", 2, -4000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFixture map;
    map.test().RunFrames(1);
    map.camera().SetPosition({0, c.start});
    map.DragScreen(480, c.dragToY, 10);
    EXPECT_EQ(map.CameraHeight(), c.expected);
    map.test().RunFor(1);
    EXPECT_EQ(map.CameraHeight(), c.expected);
    // Running into an end also uses up the fling, so nothing pushes against the limit afterwards.
    EXPECT_EQ(map.camera().velocity(), 0);
  }
  // No frame has run here, so SetPosition itself must apply the limit. It cuts y from 100 to 12,
  // lets x through and leaves the camera's depth at -10.
  MapFixture map;
  map.camera().SetPosition({1.5f, 100});
  EXPECT_EQ(map.camera().position(), (Vector2{1.5f, MapFixture::Height(5)}));
  EXPECT_EQ(map.camera().transform().position(), (Vector3{1.5f, MapFixture::Height(5), -10}));
}

TEST(MapCamera, AMapShorterThanTheViewStaysInItsMiddle) {
  MapFixture map(1);
  map.view().top = 1;  // three units high under a view of four
  map.test().RunFrames(1);
  map.camera().SetPosition({0, 5});
  // The usual limits would cross over, from 0 down to -1, so the camera takes the middle of -2 and
  // 1.
  EXPECT_EQ(map.CameraHeight(), -0.5f);
}

TEST(MapCamera, APressDuringAFlingStopsItWithoutATap) {
  MapFixture map;
  map.SetStars(1, 1);
  map.test().RunFrames(1);
  map.camera().SetPosition({0, 3});
  map.DragScreen(400, 700, 3);
  ASSERT_GT(map.camera().velocity(), 0);
  // Nothing but the fling stands in the way of this tap: a star on level 1 has opened level 2.
  map.TapLevel(2);  // open, and on the screen
  EXPECT_EQ(map.camera().velocity(), 0);
  EXPECT_TRUE(map.selected.empty());
}

TEST(MapCamera, LeavesTheCameraAloneWhileDisabledAndKeepsItsMapPosition) {
  MapFixture map;
  map.test().RunFrames(1);
  map.camera().SetPosition({0, 6});
  map.camera().enabled = false;
  // The level takes the camera.
  map.camera().transform().SetPosition({0, 0, -10});
  map.DragScreen(500, 800);
  // The drag neither moved the camera from where the level put it nor raised a tap.
  EXPECT_EQ(map.CameraHeight(), 0);
  EXPECT_TRUE(map.selected.empty());
  map.camera().enabled = true;
  // position() still holds the map's own place, 6, while the transform was at 0; setting it again
  // hands that place back to the camera.
  map.camera().SetPosition({0, map.camera().position().y});
  EXPECT_EQ(map.CameraHeight(), 6);
}

TEST(MapView, ShownAgainItShowsNewStarsOpensTheNextLevelAndWalksTheMarkerThere) {
  MapFixture map;
  map.SetStars(1, 1);
  map.test().RunFrames(1);
  EXPECT_EQ(map.CameraHeight(), MapFixture::Height(2));
  map.map().SetActive(false);
  // Moved away while the map is hidden, so that the height checked below can only come from
  // showing the map again.
  map.camera().SetPosition({0, 0});
  map.SetStars(2, 3);
  // The checks that follow run no frame first: stars, open levels and camera must be up to date as
  // soon as the map is active.
  map.map().SetActive(true);
  for (int star = 1; star <= 3; ++star)
    EXPECT_TRUE(map.StarShown(2, star));
  EXPECT_TRUE(map.view().IsOpen(3));
  EXPECT_EQ(map.Face(3), Color{});
  // The camera goes to the level just opened; the marker walks there.
  EXPECT_EQ(map.CameraHeight(), MapFixture::Height(3));
  EXPECT_EQ(map.marker().transform().position().y, MapFixture::Height(2) + 1);
  map.test().RunFor(0.4);
  // On its way from 4 to 7, so the marker walks and does not jump.
  const float halfway = map.marker().transform().position().y;
  EXPECT_GT(halfway, MapFixture::Height(2) + 1);
  EXPECT_LT(halfway, MapFixture::Height(3) + 1);
  map.test().RunFor(1);
  EXPECT_EQ(map.marker().transform().position().y, MapFixture::Height(3) + 1);

  // Shown again with nothing new: the camera stays where the player left it.
  map.map().SetActive(false);
  map.camera().SetPosition({0, 1});
  map.map().SetActive(true);
  // The camera moves only for a newly opened level; without one, showing the map leaves the height
  // of 1 alone.
  EXPECT_EQ(map.CameraHeight(), 1);
}

TEST(MapView, ReadsTheStarsUnderTheKeyItIsGiven) {
  MapFixture map;
  map.test().world().store().SetInt("Stars_2", 2);
  // Leaves no stars under the default key, so level 3 can open only through the new one.
  map.SetStars(2, 0);
  EXPECT_TRUE(map.view().SetStarsKey("Stars_{}"));
  map.test().RunFrames(1);
  EXPECT_EQ(map.view().StarsOf(2), 2);
  EXPECT_TRUE(map.view().IsOpen(3));
  EXPECT_TRUE(map.StarShown(2, 2));

  // Not a number field, or none at all: every level would read the same key.
  for (const char* refused : {"Stars_{:q}", "Stars", "Stars_{"}) {
    SCOPED_TRACE(refused);
    // A refused pattern must leave the former key in use and be named in the log.
    EXPECT_FALSE(map.view().SetStarsKey(refused));
    EXPECT_EQ(map.view().starsKey(), "Stars_{}");
    const auto& lines = map.test().log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [refused](const std::string& line) {
      return line.find(refused) != std::string::npos;
    }));
  }
}

TEST(MapText, DrawsItsBoxWhereTheCameraShowsIt) {
  MapFixture map;
  GameObject& object = map.test().Create("Caption");
  object.transform().SetPosition({1, 1, 0});
  auto& text = object.AddComponent<MapText>();
  text.size = {2, 1};
  text.fontSize = 0.5f;
  std::vector<WorldDraw> draws;
  text.CollectWorldDraws(draws);
  // CollectWorldDraws adds to the vector and does not clear it, so the sizes below count the draws
  // of all calls so far.
  EXPECT_TRUE(draws.empty());  // no text, nothing drawn

  text.text = "12";
  text.CollectWorldDraws(draws);
  ASSERT_EQ(draws.size(), 1u);
  const auto& drawn = std::get<TextDraw>(draws[0].item.shape);
  // 240 pixels a unit, the camera's centre at the screen's (270, 480).
  EXPECT_EQ(drawn.text, "12");
  EXPECT_FLOAT_EQ(drawn.box.x, 270);
  // The box is centred on the object: its top edge is at 1 + 0.5 = 1.5 units, and screen y grows
  // downwards, which gives 120. Its left edge is at 1 - 1 = 0, the middle of the screen.
  EXPECT_FLOAT_EQ(drawn.box.y, 480 - 1.5f * 240);
  EXPECT_FLOAT_EQ(drawn.box.width, 2 * 240);
  EXPECT_FLOAT_EQ(drawn.box.height, 240);
  EXPECT_FLOAT_EQ(drawn.fontSize, 0.5f * 240);

  // Off the screen, as most of a long map is: left out.
  object.transform().SetPosition({0, 4, 0});
  text.CollectWorldDraws(draws);
  // The box now starts at 3.5 and the view ends at 2, so this call added nothing.
  EXPECT_EQ(draws.size(), 1u);
}

}  // namespace
}  // namespace m3
