/*
 * Switches the screen between the map and the level: shows one root and hides the other, sizes the
 * camera for the screen ratio and clears the old board. The camera first gets a default size,
 * which the table, the tall layout or the level size then replaces. The isLargescreen flag set on
 * the way also decides which demo screens and which boss move are used later.
 */
#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/map/MapCamera.h"
#include "platform/render/Camera.h"
#include "play/LevelManager.h"
#include "play/ScreenFit.h"

namespace m3 {

namespace {

constexpr float kDefaultSize = 5.3f;
constexpr float kLevelSize = 7;
constexpr float kTallSize = 8.1f;

struct MapSize {
  float ratio;
  float size;
};
// Map sizes by exact rounded ratio; any other ratio of 2.0 or more is a tall screen.
constexpr MapSize kMapSizes[] = {{1.6f, 6.25f},  {1.77f, 7},    {1.78f, 7},   {1.5f, 5.9f},
                                 {1.33f, 5.25f}, {1.67f, 6.6f}, {1.25f, 4.9f}};

}  // namespace

void LevelManager::EnableMap(bool enable) {
  SetShown(LevelsMap, enable);
  SetShown(Level, !enable);

  Camera* camera = gameObject().GetComponent<Camera>();
  Camera* main = Camera::Main(world());
  // Shared by the map and the level. The controller's own camera and the main camera are looked up
  // separately, so each is tested for itself.
  const auto makeTall = [&] {
    if (camera) camera->orthographicSize = kTallSize;
    if (main) {
      main->SetAspect(kTallScreenAspect);
      Log::Write(fmt::format("aspect ration {}", main->aspect()));
    }
    isLargescreen = true;
  };
  if (camera) camera->orthographicSize = kDefaultSize;
  const Vector2 screen = world().screenSize();
  const float ratio = RoundedScreenRatio(screen.x, screen.y);

  if (enable) {
    if (ParentObjectAnimatedScreen)
      for (GameObject* child : ParentObjectAnimatedScreen->children())
        child->SetActive(false);
    bool listed = false;
    // The comparison is exact, which works only because the ratio is rounded first: a rounded 1.5
    // gives size 5.9, and an unlisted ratio under 2.0 keeps the default 5.3.
    for (const MapSize& entry : kMapSizes)
      if (ratio == entry.ratio) {
        if (camera) camera->orthographicSize = entry.size;
        isLargescreen = false;
        listed = true;
        break;
      }
    if (!listed && ratio >= 2.0f) makeTall();
    // Brings the map back to the middle sideways and keeps its height.
    if (MapCamera* mapCamera = main ? main->gameObject().GetComponent<MapCamera>() : nullptr)
      mapCamera->SetPosition({0, mapCamera->position().y});
  } else if (ratio >= 2.0f) {
    makeTall();
  } else {
    if (camera) camera->orthographicSize = kLevelSize;
    isLargescreen = false;
  }

  if (MapCamera* mapCamera = main ? main->gameObject().GetComponent<MapCamera>() : nullptr)
    mapCamera->enabled = enable;
  if (enable) {
    SetShown(GameField, false);
  } else if (main) {
    main->transform().SetPosition({0, 0, -10});
  }
  // The previous board goes whichever way the screen turns.
  if (GameField)
    for (GameObject* child : GameField->children())
      world().Destroy(child);
  SetShown(MapBG, enable);
}

}  // namespace m3
