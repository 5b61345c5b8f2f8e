#pragma once

#include "scene/GameScene.h"

namespace m3 {

class ExitCode;

// The scene the game opens on: the title, the play button, two of the battle characters and the
// exit popup; play loads the game scene behind a loading bar.
class MainMenuScene {
 public:
  static constexpr const char* kName = kMainMenuSceneName;

  static void Register(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                       GameSceneSettings settings = {});
};

ExitCode& BuildMainMenuScene(World& world, const SpriteLibrary& sprites, PendingSoundKit* sounds,
                             GameSceneSettings settings = {});

}  // namespace m3
