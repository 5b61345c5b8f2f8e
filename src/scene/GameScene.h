#pragma once

#include <functional>

#include "names/SceneNames.h"
#include "platform/render/Color.h"

namespace m3 {

class Camera;

class LevelManager;
class PendingSoundKit;
class SpriteLibrary;
class World;

// What the program decides about the scene.
struct GameSceneSettings {
  bool developerKeys = false;  // the development keys act (the game's --dev)
  // web-view screens and the exit flow: the HTML ad screens are used; the exit popup's confirm
  // button (none without it)
  bool htmlAds = false;
  std::function<void()> quit = nullptr;
};

// The single game scene "game": the level controller on the main camera, the level root with the
// board and the level's interface, the floating-score canvas and the global canvas with the
// offer to continue.
class GameScene {
 public:
  static constexpr const char* kName = kGameSceneName;
  // What the camera shows behind the map and the board.
  static constexpr Color kBackground = Color::FromBytes(40, 32, 78);

  // Registers the scene. `sprites` must be painted already; without `sounds` the game is silent,
  // and with them it is silent until they are ready.
  static void Register(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                       GameSceneSettings settings = {});
};

// What every scene starts with: the sound bank (with `sounds`), the event system and the main
// camera, which shows the game's background.
Camera& AddSceneEssentials(World& world, PendingSoundKit* sounds);

// Builds the scene's objects into the running scene; the controller is THIS.
LevelManager& BuildGameScene(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                             GameSceneSettings settings = {});

}  // namespace m3
