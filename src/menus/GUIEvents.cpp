/*
 * Opens the pause and settings menus, either by a direct call or through the "Pause" and
 * "Settings" messages registered in Awake.
 */
#include "menus/GUIEvents.h"

#include "ads/AdController.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"

namespace m3 {

void GUIEvents::Awake() {
  instance = this;
  RegisterOperation("Pause", [this] { Pause(); });
  RegisterOperation("Settings", [this] { Settings(); });
}

void GUIEvents::Pause() {
  SoundBase::Play(&SoundBase::click);
  const LevelManager* level = LevelManager::THIS.get();
  // Outside play, or with the pause menu already up, the tap only clicks. This also keeps the
  // pause ad from being requested again.
  if (!level || level->gameStatus() != GameState::Playing || IsShown(MenuPause.get())) return;
  if (AdController::controller) AdController::controller->RequestNativeExpressAdViewPause();
  SetShown(MenuPause, true);
}

void GUIEvents::Settings() {
  SoundBase::Play(&SoundBase::click);
  if (GameObject* settings = FindChildOf(world(), kGlobalCanvas, kSettingsMenu))
    settings->SetActive(true);
}

}  // namespace m3
