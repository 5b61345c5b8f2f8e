/*
 * Checks where a skeleton's parts land in the world. A test puts a SkeletonAnimation on an object
 * in its own TestWorld, may set an animation and run frames, then reads the sprite draws back from
 * CollectWorldDraws or, for sorting, from the list BuildDrawList makes. Expected positions, turns
 * and sizes are worked by hand from TwoPartRig, whose two parts come out in the order they were
 * added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Exact in binary, so 32 frames add up to half a second with no rounding.
constexpr double kFrame = 1.0 / 64;
constexpr float kHalfRoot2 = 0.70710678f;

// The poses below expect a 100 by 200 image to cover 1 by 2 units, so 100 pixels make one unit.
SpriteRef MakeSprite(const char* name, int width, int height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->image = std::make_shared<Image>(width, height);
  return sprite;
}

// A body one unit wide and two high, with a half-unit arm hanging one unit to its right.
std::shared_ptr<SkeletonData> TwoPartRig() {
  auto rig = std::make_shared<SkeletonData>();
  rig->AddPart({"body", MakeSprite("body", 100, 200), "", {}, 0, {1, 1}});
  rig->AddPart({"arm", MakeSprite("arm", 50, 50), "body", {1, 0}, 0, {1, 1}});
  PartCurves& turn = rig->AddAnimation("wave", 1).parts["body"];
  // Reaches 45 degrees half-way, the turn the wave cases expect.
  turn.rotation = AnimationCurve::Linear(0, 0, 1, 90);
  SkeletonClip& stretch = rig->AddAnimation("stretch", 1);
  stretch.parts["body"].scaleX = AnimationCurve::Linear(0, 1, 1, 3);
  // A curve with one key holds its value throughout. The arm has no offsetX curve, so it keeps the
  // rig's 1 along x.
  stretch.parts["arm"].offsetY = AnimationCurve{{0, 0.5f}};
  stretch.parts["arm"].rotation = AnimationCurve{{0, 30}};
  return rig;
}

// In world units and degrees; a negative width means the part is drawn mirrored.
struct PartDraw {
  Vector2 position;
  float rotation;
  Vector2 size;
};

struct PoseCase {
  const char* name;
  const char* animation;  // posed half-way through; null: the rest pose
  Vector3 position;
  float rotation;
  Vector3 scale;
  PartDraw body;
  PartDraw arm;
};

void ExpectDraw(const WorldDraw& draw, const PartDraw& expected, const char* what) {
  const auto& sprite = std::get<SpriteDraw>(draw.item.shape);
  EXPECT_NEAR(sprite.position.x, expected.position.x, 1e-5f) << what;
  EXPECT_NEAR(sprite.position.y, expected.position.y, 1e-5f) << what;
  EXPECT_NEAR(sprite.rotation, expected.rotation, 1e-4f) << what;
  EXPECT_NEAR(sprite.size.x, expected.size.x, 1e-5f) << what;
  EXPECT_NEAR(sprite.size.y, expected.size.y, 1e-5f) << what;
}

TEST(SkeletonPoseTest, EachPartIsDrawnWhereItsParentAndTheObjectCarryIt) {
  // Take the arm in the third case: its offset {1, 0} doubles to {2, 0}, turns by 90 degrees to
  // {0, 2} and lands at {2, 5}. In the mirrored case the body's 45 degrees move the offset to
  // {0.707, 0.707}; then x flips, which also negates the turn and the width. In the stretch case
  // the body's scale of 2 moves the arm to x 2 and widens it from 0.5 to 1.
  const PoseCase cases[] = {
      {"rest", nullptr, {2, 3}, 0, {1, 1, 1}, {{2, 3}, 0, {1, 2}}, {{3, 3}, 0, {0.5f, 0.5f}}},
      {"the arm follows the body's turn",
       "wave",
       {2, 3},
       0,
       {1, 1, 1},
       {{2, 3}, 45, {1, 2}},
       {{2 + kHalfRoot2, 3 + kHalfRoot2}, 45, {0.5f, 0.5f}}},
      {"the object turns and scales the rig",
       nullptr,
       {2, 3},
       90,
       {2, 2, 1},
       {{2, 3}, 90, {2, 4}},
       {{2, 5}, 90, {1, 1}}},
      {"a mirrored object turns its parts the other way",
       "wave",
       {2, 3},
       0,
       {-1, 1, 1},
       {{2, 3}, -45, {-1, 2}},
       {{2 - kHalfRoot2, 3 + kHalfRoot2}, -45, {-0.5f, 0.5f}}},
      {"a parent's scale stretches its child's offset and size",
       "stretch",
       {0, 0},
       0,
       {1, 1, 1},
       {{0, 0}, 0, {2, 2}},
       {{2, 0.5f}, 30, {1, 0.5f}}},
  };
  const std::shared_ptr<const SkeletonData> rig = TwoPartRig();
  for (const PoseCase& c : cases) {
    test::TestWorld t;
    t.runtime().SetFrameDelta(kFrame);
    GameObject& hero = t.Create("Hero");
    hero.transform().SetLocalPosition(c.position);
    hero.transform().SetLocalRotation(c.rotation);
    hero.transform().SetLocalScale(c.scale);
    auto& skeleton = hero.AddComponent<SkeletonAnimation>(rig);
    if (c.animation) {
      ASSERT_TRUE(skeleton.SetAnimation(c.animation, false));
    }
    // Half a second is also 15 whole pose steps of 1/30 s, so the stepped pose is exactly the
    // half-way one.
    t.RunFrames(32);
    std::vector<WorldDraw> draws;
    skeleton.CollectWorldDraws(draws);
    ASSERT_EQ(draws.size(), 2u) << c.name;
    ExpectDraw(draws[0], c.body, c.name);
    ExpectDraw(draws[1], c.arm, c.name);
  }
}

TEST(SkeletonPoseTest, PosesAreDrawnInStepsOfAThirtiethOfASecond) {
  test::TestWorld t;
  t.runtime().SetFrameDelta(1.0 / 120);
  auto& skeleton = t.Create("Hero").AddComponent<SkeletonAnimation>(TwoPartRig());
  ASSERT_TRUE(skeleton.SetAnimation("wave", true));
  const auto bodyTurn = [&] {
    std::vector<WorldDraw> draws;
    skeleton.CollectWorldDraws(draws);
    return std::get<SpriteDraw>(draws.at(0).item.shape).rotation;
  };
  // Set before the first frame, the play moves in it: 1/120 s, then 2/120 and 3/120 s draw the
  // pose of 0 s; 4/120 s is the next step's.
  t.RunFrames(1);
  const float first = bodyTurn();
  for (int frame = 0; frame < 2; ++frame) {
    t.RunFrames(1);
    EXPECT_EQ(bodyTurn(), first) << frame;
  }
  t.RunFrames(1);
  EXPECT_NEAR(bodyTurn(), first + 3, 1e-3f);  // 90 degrees a second
}

TEST(SkeletonPoseTest, APartUnderAHangingParentHangsFromTheObjectAndIsLogged) {
  test::TestWorld t;
  auto rig = std::make_shared<SkeletonData>();
  // The part is kept in spite of its unknown parent; its offset {1, 1} is then taken from the
  // object itself.
  rig->AddPart({"hand", MakeSprite("hand", 10, 10), "wrist", {1, 1}, 0, {1, 1}});
  // A second part of the same name is refused with -1, so the rig still draws one part.
  EXPECT_EQ(rig->AddPart({"hand", nullptr, "", {}, 0, {1, 1}}), -1);
  EXPECT_TRUE(t.log().Contains("Skeleton: part 'hand' names unknown parent 'wrist'"));
  EXPECT_TRUE(t.log().Contains("Skeleton: part 'hand' is already in the rig"));
  auto& skeleton = t.Create("Hero").AddComponent<SkeletonAnimation>(rig);
  std::vector<WorldDraw> draws;
  skeleton.CollectWorldDraws(draws);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(std::get<SpriteDraw>(draws[0].item.shape).position, (Vector3{1, 1, 0}));
}

TEST(SkeletonPoseTest, TheRigSortsByItsLayerAndOrderAndDrawsItsPartsInRigOrder) {
  test::TestWorld t;
  auto& skeleton = t.Create("Hero").AddComponent<SkeletonAnimation>(TwoPartRig());
  skeleton.SetSortingLayerName("UI");
  skeleton.sortingOrder = 3;
  auto& backdrop = t.Create("Backdrop").AddComponent<SpriteRenderer>();
  backdrop.sprite = MakeSprite("backdrop", 10, 10);
  // Higher than the rig's 3, yet the backdrop is drawn first: the layer is compared before the
  // order, and the default layer lies below UI.
  backdrop.sortingOrder = 50;
  EXPECT_EQ(skeleton.sortingLayerName(), "UI");
  EXPECT_EQ(skeleton.sortingPosition().layer, SortingLayerIndex("UI"));
  EXPECT_EQ(skeleton.sortingPosition().order, 3);
  DrawList list;
  BuildDrawList(t.world(), list);
  ASSERT_EQ(list.world.size(), 3u);
  const auto name = [&](size_t i) {
    return std::get<SpriteDraw>(list.world[i].shape).sprite->name;
  };
  EXPECT_EQ(name(0), "backdrop");
  EXPECT_EQ(name(1), "body");
  EXPECT_EQ(name(2), "arm");
}

}  // namespace
}  // namespace m3
