/*
 * Checks how pointer and key events reach the game, which collider lies under a point, and how a
 * rigid body moves. Events sent to the runtime between frames are applied when the next frame
 * starts; a pointer handler may take a press before the hooks see it, and InputProbe samples the
 * result once per Update. The collider tests place boxes with a sorting position and ask the
 * physics for the topmost hit. The last test follows a body through a push, gravity and a pause.
 */
#include <gtest/gtest.h>

#include "platform/Physics2D.h"
#include "platform/Sorting.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// What the frame's hooks see of the pointer and the keys.
class InputProbe : public Component {
 public:
  // One sample per frame. The pressed, released, down and up flags last a single frame, while the
  // held ones stay true between press and release.
  struct Seen {
    bool pressed, released, held;
    Vector2 position;
    bool backDown, backUp, backHeld;
  };
  std::vector<Seen> frames;

 protected:
  void Update() override {
    const Input& input = world().input();
    frames.push_back({input.pointerPressed(), input.pointerReleased(), input.pointerHeld(),
                      input.pointerPosition(), input.GetKeyDown(Key::Back),
                      input.GetKeyUp(Key::Back), input.GetKey(Key::Back)});
  }
};

TEST(Input, EventsApplyAtTheStartOfTheNextFrameAndLastOneFrame) {
  test::TestWorld t;
  auto& probe = t.Create("Probe").AddComponent<InputProbe>();
  t.runtime().PointerDown({10, 20});
  t.runtime().KeyDown(Key::Back);
  t.RunFrames(1);
  t.runtime().PointerMove({15, 25});
  t.RunFrames(1);
  // A release and a new press within one frame are both seen.
  t.runtime().PointerUp({30, 40});
  t.runtime().KeyUp(Key::Back);
  t.RunFrames(1);
  t.runtime().PointerDown({1, 2});
  // Press and release fall into the same frame, so both flags are set while held is already false,
  // and the position is that of the last event.
  t.runtime().PointerUp({3, 4});
  t.RunFrames(1);

  ASSERT_EQ(probe.frames.size(), 4u);
  const auto& f = probe.frames;
  EXPECT_TRUE(f[0].pressed && f[0].held && !f[0].released && f[0].backDown && f[0].backHeld);
  EXPECT_EQ(f[0].position, (Vector2{10, 20}));
  EXPECT_TRUE(!f[1].pressed && f[1].held && !f[1].backDown && f[1].backHeld);
  EXPECT_EQ(f[1].position, (Vector2{15, 25}));
  EXPECT_TRUE(f[2].released && !f[2].held && f[2].backUp && !f[2].backHeld);
  EXPECT_TRUE(f[3].pressed && f[3].released && !f[3].held);
  EXPECT_EQ(f[3].position, (Vector2{3, 4}));
}

// Takes every press that starts in the left half of the screen, as a button there would.
class LeftHalfTaker : public PointerHandler {
 public:
  void HandlePointer(Input& input) override {
    // Reads the raw pointer, which still shows a press after it has been taken. The limit of 100
    // splits the two presses of the test, at x = 50 and x = 150.
    if (input.rawPointer().pressed && input.rawPointer().position.x < 100) input.TakePointer();
  }
};

TEST(Input, APressTakenByTheInterfaceIsHiddenFromTheGameUntilItsRelease) {
  test::TestWorld t;
  LeftHalfTaker taker;
  t.world().SetPointerHandler(&taker);
  auto& probe = t.Create("Probe").AddComponent<InputProbe>();
  t.runtime().PointerDown({50, 10});
  t.RunFrames(1);
  t.runtime().PointerMove({150, 10});  // dragging off the button does not give the press back
  t.RunFrames(1);
  t.runtime().PointerUp({150, 10});
  t.RunFrames(1);
  t.runtime().PointerDown({150, 10});
  t.RunFrames(1);
  ASSERT_EQ(probe.frames.size(), 4u);
  const auto& f = probe.frames;
  EXPECT_TRUE(!f[0].pressed && !f[0].held);
  EXPECT_TRUE(!f[1].pressed && !f[1].held);
  // The release belongs to the taken press, so it is hidden as well; otherwise the game would see
  // a release without its press.
  EXPECT_FALSE(f[2].released);
  // Taking ends with the release: this new press starts outside the handler's area and reaches the
  // game.
  EXPECT_TRUE(f[3].pressed && f[3].held);
  EXPECT_TRUE(t.world().input().rawPointer().held);
}

// Gives a collider's object its sorting position, by which overlapping hits are ranked.
class Drawn : public Component, public Sortable {
 public:
  explicit Drawn(SortingPosition position) : position_(position) {}
  SortingPosition sortingPosition() const override { return position_; }

 private:
  SortingPosition position_;
};

struct ColliderTest : ::testing::Test {
  BoxCollider2D& Box(const std::string& name, Vector3 position, SortingPosition sorting) {
    GameObject& object = t.Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<Drawn>(sorting);
    return object.AddComponent<BoxCollider2D>();
  }
  // Turns a miss into "none", so that a failed check prints a readable name and no null pointer is
  // followed.
  std::string NameAt(Vector2 point) {
    const BoxCollider2D* hit = t.world().physics().OverlapPoint(point);
    return hit ? hit->gameObject().name() : "none";
  }
  test::TestWorld t;
};

TEST_F(ColliderTest, PicksTheTopmostShownEnabledCollider) {
  Box("piece", {0, 0, 0}, {0, 5});
  // Lies in a higher layer but with a lower order than the pieces. Shifted by 0.4, it overlaps
  // them at x = 0.45, reaches 0.6 and leaves -0.2 to the pieces.
  BoxCollider2D& button = Box("button", {0.4f, 0, 0}, {1, 0});
  Box("later piece", {0, 0, 0}, {0, 5});
  EXPECT_EQ(NameAt({0.45f, 0}), "button");       // a higher layer wins over a higher order
  EXPECT_EQ(NameAt({-0.2f, 0}), "later piece");  // equal sorting: the one created later
  EXPECT_EQ(NameAt({0.6f, 0}), "button");
  EXPECT_EQ(NameAt({2, 2}), "none");

  // Switching off the collider and hiding its object are tried in turn; either one must let the
  // piece below come through.
  button.enabled = false;
  EXPECT_EQ(NameAt({0.45f, 0}), "later piece");
  button.enabled = true;
  button.gameObject().SetActive(false);
  EXPECT_EQ(NameAt({0.45f, 0}), "later piece");
  t.world().Destroy(&button.gameObject());
  t.RunFrames(1);
  EXPECT_EQ(NameAt({0.95f, 0}), "none");
}

TEST_F(ColliderTest, FollowsItsObjectsScaleAndRotation) {
  BoxCollider2D& box = Box("wide", {0, 0, 0}, {});
  // Half extents are 1 by 0.25, so x = 0.9 is inside. After the 90 degree turn the long side runs
  // along y, and x reaches just 0.25.
  box.size = {2, 0.5f};
  EXPECT_EQ(NameAt({0.9f, 0}), "wide");
  box.transform().SetLocalRotation(90);
  EXPECT_EQ(NameAt({0.9f, 0}), "none");
  EXPECT_EQ(NameAt({0, 0.9f}), "wide");
  // Scale acts on the box's own axes before rotation: the short half side becomes 0.25 * 4 = 1
  // and, turned by 90 degrees, covers x = 0.9 again.
  box.transform().SetLocalScale({1, 4, 1});
  EXPECT_EQ(NameAt({0.9f, 0}), "wide");
}

TEST(Rigidbody, APushInTheObjectsFrameThenGravity) {
  test::TestWorld t;
  // Equal to the fixed step of 0.02 s, so a frame at normal speed brings one physics step.
  t.runtime().SetFrameDelta(0.02);
  GameObject& layer = t.Create("Layer");
  layer.transform().SetLocalRotation(90);
  auto& body = layer.AddComponent<Rigidbody2D>();
  t.RunFrames(1);                   // Start
  body.AddRelativeForce({100, 0});  // turned by 90 degrees: straight up
  t.RunFrames(1);
  EXPECT_NEAR(body.velocity.x, 0, 1e-4);
  // One step of push and gravity: 2 - 0.1962 = 1.8038 upwards. Gravity keeps to the world's axes
  // while the push turns with the object, and no gravity may have built up during the starting
  // frame.
  EXPECT_NEAR(body.velocity.y, 100 * 0.02 - 9.81 * 0.02, 1e-4);
  const float top = layer.transform().position().y;
  EXPECT_GT(top, 0);

  // A time scale of zero stops fixed steps, so the body hangs where it is even though it has
  // speed.
  t.world().SetTimeScale(0);
  t.RunFrames(10);
  EXPECT_FLOAT_EQ(layer.transform().position().y, top);
  t.world().SetTimeScale(1);
  // Over two seconds the rise of about 3.6 is outweighed by a fall of about 19.6, so the body ends
  // well below its start.
  t.RunFor(2);
  EXPECT_LT(layer.transform().position().y, 0);
}

}  // namespace
}  // namespace m3
