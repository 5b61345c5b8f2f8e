/*
 * Fits the camera's viewport once, at start, by comparing the screen's aspect with the tall
 * layout's.
 */
#include "play/ControllingCameraAspectScript.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "play/ScreenFit.h"

namespace m3 {

void ControllingCameraAspectScript::Start() {
  auto* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  const Vector2 screen = world().screenSize();
  const float a = (screen.x / screen.y) / kTallScreenAspect;
  if (a >= 1) {
    // With a = 1.25 the view is 0.8 wide and starts at 0.1.
    camera->viewport = {(1 - 1 / a) / 2, 0, 1 / a, 1};
  } else {
    camera->viewport = {0, (1 - a) / 2, 1, a};
  }
}

}  // namespace m3
