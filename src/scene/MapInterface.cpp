/*
 * Builds the level map under one parent object: a dotted path, a button for each level and the
 * player's marker. PathPoint turns a level's place in the sequence into a position, and the dots,
 * the buttons and the view's scroll limits are all taken from it, so they stay aligned.
 * BuildLevelMap creates the MapView first, because each finished button is handed to it and the
 * map camera is linked to it at the end. The two child helpers read the parent's scale when they
 * are called, so a parent must have its final scale before anything is added to it.
 */
#include "scene/MapInterface.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "menus/Level.h"
#include "menus/MapLevelNumber.h"
#include "menus/MapTargetIcon.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapText.h"
#include "platform/map/MapView.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// World units. The path climbs one step per level and swings from side to side.
constexpr float kLevelStep = 2.3f;
constexpr float kSwing = 2.1f;
// Radians of the sine per level: a full swing there and back takes 2π / 0.8, a little under eight
// levels.
constexpr float kSwingPerLevel = 0.8f;
constexpr float kMapMargin = 2.6f;
constexpr int kDotsPerStep = 3;
constexpr float kDotSize = 0.2f;
constexpr float kButtonSize = 1.4f;
constexpr float kMarkerSize = 1.0f;

// Drawing order on the map: the path, the buttons, what sits on them, the marker.
constexpr int kPathOrder = 1;
constexpr int kFaceOrder = 2;
constexpr int kOnFaceOrder = 3;
constexpr int kMarkerOrder = 5;

constexpr Color kPathColor = Color::FromBytes(255, 238, 200, 200);

// `step` counts levels from 0 and may be a fraction. Step 0 gives (0, 0); step 2 gives 2.1 *
// sin(1.6), about 2.1, across and 4.6 up.
Vector2 PathPoint(float step) {
  return {kSwing * std::sin(step * kSwingPerLevel), step * kLevelStep};
}

// A sprite `width` world units wide, `offset` world units from its parent's centre whatever the
// parent's scale.
SpriteRenderer& AddSprite(World& world, std::string name, GameObject& parent, SpriteRef sprite,
                          Vector2 offset, float width, int order) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  const Vector3 parentScale = parent.transform().lossyScale();
  const float spriteWidth = sprite ? sprite->worldSize().x : 0;
  // The width sets both axes, so the sprite keeps its proportions. With a sprite 2 units wide, a
  // parent scale of 0.5 and a wanted width of 0.8, the scale is 0.8 / (2 * 0.5) = 0.8, which shows
  // as 2 * 0.8 * 0.5 = 0.8. A null sprite or one of zero width gets scale 1 instead of a division
  // by zero.
  const float scale = spriteWidth > 0 ? width / (spriteWidth * parentScale.x) : 1;
  object.transform().SetLocalPosition({offset.x / parentScale.x, offset.y / parentScale.y, 0});
  object.transform().SetLocalScale({scale, scale, 1});
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = order;
  return renderer;
}

MapText& AddText(World& world, std::string name, GameObject& parent, Vector2 offset, Vector2 size,
                 float fontSize, std::string text) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  const Vector3 parentScale = parent.transform().lossyScale();
  object.transform().SetLocalPosition({offset.x / parentScale.x, offset.y / parentScale.y, 0});
  // Cancels the parent's scale, so `size` and `fontSize` hold as world units even on the lock,
  // which is a scaled child of a scaled button.
  object.transform().SetLocalScale({1 / parentScale.x, 1 / parentScale.y, 1});
  auto& label = object.AddComponent<MapText>();
  label.text = std::move(text);
  label.size = size;
  label.fontSize = fontSize;
  label.color = Color::White();
  label.outlineColor = ui::kInk;
  label.sortingOrder = kOnFaceOrder + 1;
  return label;
}

void AddPath(World& world, const SpriteLibrary& sprites, GameObject& map, int levels) {
  GameObject& path = world.CreateObject("Path", &map);
  const SpriteRef dot = sprites.Find(art::kDot);
  // There is one gap fewer than there are levels, so zero or one level draws no dots.
  for (int gap = 0; gap + 1 < levels; ++gap)
    for (int i = 1; i <= kDotsPerStep; ++i) {
      // Dividing by one more than the dot count keeps the dots off the buttons: with three dots
      // they fall at 0.25, 0.5 and 0.75 of the gap.
      const float step = static_cast<float>(gap) + static_cast<float>(i) / (kDotsPerStep + 1);
      SpriteRenderer& renderer =
          AddSprite(world, "Dot", path, dot, PathPoint(step), kDotSize, kPathOrder);
      renderer.color = kPathColor;
    }
}

std::array<SpriteRef, 5> GoalIcons(const SpriteLibrary& sprites) {
  return {sprites.Find(art::kGoalScore), sprites.Find(art::kGoalCollect),
          sprites.Find(art::kGoalIngredient), sprites.Find(art::kGoalBlocks),
          sprites.Find(art::kGoalTime)};
}

GameObject& AddLevelButton(World& world, const SpriteLibrary& sprites, GameObject& map,
                           int number) {
  const std::string digits = std::to_string(number);
  GameObject& button = world.CreateObject(fmt::format("{}{}", kMapLevelButtonPrefix, number), &map);
  const SpriteRef faceSprite = sprites.Find(art::kPanel);
  // Without a panel sprite the width falls back to the button size, which makes the scale below
  // exactly 1.
  const float faceWidth = faceSprite ? faceSprite->worldSize().x : kButtonSize;
  const float scale = kButtonSize / faceWidth;
  // Levels are numbered from 1 but path steps from 0.
  const Vector2 at = PathPoint(static_cast<float>(number - 1));
  button.transform().SetLocalPosition({at.x, at.y, 0});
  // Has to come before the children are added: AddText and AddSprite divide by this scale.
  button.transform().SetLocalScale({scale, scale, 1});
  auto& face = button.AddComponent<SpriteRenderer>();
  face.sprite = faceSprite;
  face.sortingOrder = kFaceOrder;
  // In the button's own units; the button's scale brings it to kButtonSize, 1.4, on the map.
  button.AddComponent<BoxCollider2D>().size = {faceWidth, faceWidth};

  // Level 1 is open from the start; the others open through their Level component.
  const bool open = number == 1;
  MapText& label =
      AddText(world, "Label", button, {0, 0}, {kButtonSize, 0.8f}, 0.62f, open ? digits : "");
  label.color = ui::kInk;
  label.outlineColor = Color::White();
  SpriteRenderer& lock =
      AddSprite(world, "Lock", button, sprites.Find(art::kLock), {0, 0.08f}, 0.8f, kOnFaceOrder);
  // The lock and the label start as opposites: level 1 shows its digits and hides the lock, the
  // others show the lock over an empty label. The number on the lock is the lock's child, so it
  // hides along with it.
  lock.gameObject().SetActive(!open);
  AddText(world, "Number", lock.gameObject(), {0, -0.12f}, {0.8f, 0.4f}, 0.3f, "")
      .gameObject()
      .AddComponent<MapLevelNumber>();

  for (int i = 1; i <= MapView::kStars; ++i) {
    // Centres the row on the middle star: x is -0.42, 0 and 0.42, and the middle one hangs 0.08
    // lower, at -0.86.
    const float x = static_cast<float>(i - 2) * 0.42f;
    const float y = -0.78f + (i == 2 ? -0.08f : 0.0f);
    AddSprite(world, fmt::format("Star{}", i), button, sprites.Find(art::kStar), {x, y}, 0.42f,
              kOnFaceOrder)
        .gameObject()
        .SetActive(false);
  }

  SpriteRenderer& icon =
      AddSprite(world, "TargetIcon", button, nullptr, {0.6f, 0.6f}, 0.5f, kOnFaceOrder + 1);
  // Its sprite comes later; its size is the goal icons' own.
  const SpriteRef someGoal = sprites.Find(art::kGoalScore);
  if (someGoal && someGoal->worldSize().x > 0) {
    // AddSprite left the scale at 1 for the null sprite, so the same sum is done here from the
    // score icon's width.
    const float iconScale = 0.55f / (someGoal->worldSize().x * scale);
    icon.transform().SetLocalScale({iconScale, iconScale, 1});
  }
  icon.gameObject().AddComponent<MapTargetIcon>().targetSprite = GoalIcons(sprites);

  auto& level = button.AddComponent<Level>();
  level.number = number;
  level.label = &label;
  level.lockimage = &lock.gameObject();
  return button;
}

}  // namespace

MapView& BuildLevelMap(World& world, const SpriteLibrary& sprites, GameObject& levelsMap,
                       int levels) {
  auto& view = levelsMap.AddComponent<MapView>();
  view.bottom = PathPoint(0).y - kMapMargin;
  // With ten levels the top is 9 * 2.3 + 2.6 = 23.3; with none it falls back to step 0, so the top
  // still lies above the bottom.
  view.top = PathPoint(static_cast<float>(levels > 0 ? levels - 1 : 0)).y + kMapMargin;
  AddPath(world, sprites, levelsMap, levels);
  // The buttons have a parent of their own: the developer shortcut counts its children.
  GameObject& buttons = world.CreateObject(kMapLevelButtons, &levelsMap);
  for (int number = 1; number <= levels; ++number)
    view.AddLevel(AddLevelButton(world, sprites, buttons, number));

  SpriteRenderer& marker = AddSprite(world, "Marker", levelsMap, sprites.Find(art::PieceSprite(0)),
                                     {0, 0}, kMarkerSize, kMarkerOrder);
  view.marker = &marker.gameObject();
  view.markerOffset = {0, kButtonSize * 0.85f};

  // The view and the camera point at each other; without a main camera neither link is made.
  if (Camera* main = Camera::Main(world)) {
    auto& camera = main->gameObject().AddComponent<MapCamera>();
    camera.map = &view;
    view.camera = &camera;
  }
  return view;
}

}  // namespace m3
