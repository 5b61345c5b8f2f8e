/*
 * Checks the way from world to screen: the main camera's mapping of positions in both directions,
 * the order in which sprites enter the draw list, and the place, size and turn a sprite takes from
 * its parents. The world finds its camera by tag, so the tests either make a tagged one or rely on
 * there being none. Draws are told apart by the values they carry, such as their depth, because
 * they hold no object names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// The returned camera belongs to the world in t and must not be used after it.
Camera& MainCamera(test::TestWorld& t, Vector3 position, float size) {
  GameObject& object = t.Create("Main Camera");
  object.SetTag(Camera::kMainCameraTag);
  object.transform().SetPosition(position);
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = size;
  return camera;
}

TEST(Camera, MapsTheScreenToTheWorldAndBack) {
  test::TestWorld t;
  // Fixed here because the scale follows from it: 960 pixels over 16 units of height make 60 a
  // unit.
  t.world().SetScreenSize({540, 960});
  Camera& camera = MainCamera(t, {2, 3, -10}, 8);
  struct Case {
    Vector2 screen;
    Vector3 world;
  };
  // 540 px show 2 * 8 * 540/960 = 9 units: 60 px a unit; the top left is (-2.5, 11).
  for (const Case& c : {Case{{270, 480}, {2, 3, 0}}, Case{{0, 0}, {-2.5f, 11, 0}},
                        Case{{540, 960}, {6.5f, -5, 0}}, Case{{330, 420}, {3, 4, 0}}}) {
    // The camera stands at z -10, but the world position comes back on the plane z 0.
    const Vector3 world = t.world().ScreenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    const Vector2 back = t.world().WorldToScreen(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  // A forced aspect and a pillar-boxed viewport, as the level fitting uses.
  camera.SetAspect(0.4864865f);
  camera.viewport = {0.1f, 0, 0.8f, 1};
  EXPECT_NEAR(t.world().ScreenToWorld({270, 480}).x, 2, 1e-4);
  // The viewport starts at 0.1 * 540 = 54 pixels, so this is the left edge of the view, half a
  // width of 8 * 0.4864865 from the centre. The middle of the screen stays at x 2.
  EXPECT_NEAR(t.world().ScreenToWorld({54, 480}).x, 2 - 8 * 0.4864865f, 1e-3);
}

TEST(Camera, WithoutAMainCameraTheWorldIsTheScreen) {
  test::TestWorld t;
  // A camera without the tag does not count, so positions pass through unchanged.
  t.Create("Side camera").AddComponent<Camera>();
  EXPECT_EQ(t.world().ScreenToWorld({12, 34}), (Vector3{12, 34, 0}));
}

TEST(DrawList, WorldItemsGoByLayerThenOrderThenDepthThenHierarchy) {
  test::TestWorld t;
  auto sprite = std::make_shared<Sprite>(Sprite{"dot", std::make_shared<Image>(10, 10)});
  // Gives each item its own layer, order and depth over one shared sprite.
  auto add = [&](const char* name, const char* layer, int order, float z) {
    GameObject& object = t.Create(name);
    object.transform().SetPosition({0, 0, z});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return &renderer;
  };
  add("ui", "UI", 0, 0);
  add("front", "Default", 5, 0);
  add("far", "Default", 1, 3);
  add("near", "Default", 1, -3);
  add("second of equals", "Default", 1, -3);
  add("back", "Default", -1, 0);
  add("hidden", "Default", 9, 0)->gameObject().SetActive(false);
  add("off", "Default", 9, 0)->enabled = false;
  DrawList list;
  BuildDrawList(t.world(), list);
  // Eight were added; the one on an inactive object and the one with its renderer off are left
  // out.
  ASSERT_EQ(list.world.size(), 6u);
  std::vector<float> depths;
  for (const DrawItem& item : list.world)
    depths.push_back(std::get<SpriteDraw>(item.shape).position.z);
  // Order -1 comes first, then order 1 with the greater z, the one further back, ahead of the two
  // at -3, then order 5, and the UI layer last in spite of its order 0.
  EXPECT_THAT(depths, ::testing::ElementsAre(0, 3, -3, -3, 0, 0));
  EXPECT_FALSE(list.camera.has_value());
}

TEST(SpriteRenderer, DrawsWithItsObjectsWorldPlaceAndSize) {
  test::TestWorld t;
  auto sprite = std::make_shared<Sprite>(Sprite{"piece", std::make_shared<Image>(120, 60)});
  GameObject& board = t.Create("Board");
  board.transform().SetLocalScale({2, 2, 1});
  board.transform().SetLocalRotation(30);
  GameObject& piece = t.Create("Piece", &board);
  piece.transform().SetLocalPosition({1, 0, 0});
  auto& renderer = piece.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = {1, 0, 0, 0.5f};
  std::vector<WorldDraw> draws;
  renderer.CollectWorldDraws(draws);
  ASSERT_EQ(draws.size(), 1u);
  const auto& draw = std::get<SpriteDraw>(draws[0].item.shape);
  EXPECT_EQ(draw.sprite, sprite.get());
  // 120 by 60 pixels are 1.2 by 0.6 units, doubled by the board's scale.
  EXPECT_NEAR(draw.size.x, 2.4f, 1e-5);
  EXPECT_NEAR(draw.size.y, 1.2f, 1e-5);
  EXPECT_NEAR(draw.rotation, 30, 1e-5);
  // The piece's offset of 1 is scaled to 2 and then turned by the board's 30 degrees, which gives
  // x 1.73.
  EXPECT_NEAR(draw.position.x, 2 * std::cos(30 * 3.14159265f / 180), 1e-4);
  EXPECT_EQ(draw.color.a, 0.5f);
  EXPECT_EQ(renderer.spriteName(), "piece");
}

}  // namespace
}  // namespace m3
