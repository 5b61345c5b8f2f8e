#include "scene/AdControllerObject.h"

#include "ads/AdController.h"
#include "ads/InGameFBAd.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "progress/InitScript.h"

namespace m3 {

void AddAdController(World& world, InitScript& progress) {
  GameObject& object = world.CreateObject(kAdControllerObject);
  object.AddComponent<AdController>();
  object.AddComponent<InGameFBAd>();
  // Looked up at each call: the controller kept may be an earlier scene's.
  progress.clearNoAdResume = [] {
    if (AdController::controller) AdController::controller->noAdResume = false;
  };
  progress.markShareTouch = [] {
    if (AdController::controller) AdController::controller->onShareTouch = true;
  };
}

}  // namespace m3
