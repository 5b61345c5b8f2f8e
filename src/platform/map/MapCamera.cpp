/*
 * Turns pointer input into a height on the level map. SetPosition, drags and flings all move
 * through MoveTo, which clamps the height before it writes the transform. The speed measured
 * during a drag stays in velocity_ at release, and Fling spends it over the following frames.
 */
#include "platform/map/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/map/MapView.h"
#include "platform/render/Camera.h"

namespace m3 {

namespace {

// How much of each frame's speed a fling keeps from the frames before: smooths a jittery pointer.
constexpr float kSpeedSmoothing = 0.5f;

}  // namespace

void MapCamera::SetPosition(Vector2 where) {
  velocity_ = 0;
  position_.x = where.x;
  MoveTo(where.y);
}

float MapCamera::ClampedHeight(const Camera& camera, float height) const {
  if (!map) return height;
  const float half = camera.orthographicSize;
  // With a map from 0 to 20 and half 5, heights run from 5 to 15. A map from 0 to 8 gives low 5
  // and high 3, which std::clamp does not allow, so its middle, 4, is used.
  const float low = map->bottom + half;
  const float high = map->top - half;
  return low > high ? (map->bottom + map->top) / 2 : std::clamp(height, low, high);
}

void MapCamera::MoveTo(float height) {
  const Camera* camera = gameObject().GetComponent<Camera>();
  position_.y = camera ? ClampedHeight(*camera, height) : height;
  Transform& place = transform();
  place.SetPosition({position_.x, position_.y, place.position().z});
}

void MapCamera::Fling(float seconds) {
  const float wanted = position_.y + velocity_ * seconds;
  MoveTo(wanted);
  // Exponential, so the decay does not depend on the frame rate: at friction 4, a quarter of a
  // second leaves about 37%.
  velocity_ *= std::exp(-friction * seconds);
  // Stopped by the map's end as by a wall.
  if (position_.y != wanted || std::abs(velocity_) < stopSpeed) velocity_ = 0;
}

void MapCamera::Update() {
  if (!enabled || !map || !map->shown()) {
    // Dropping the press keeps one begun before the map was hidden from ending later as a tap.
    pressing_ = false;
    velocity_ = 0;
    return;
  }
  const Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  const Input& input = world().input();
  const float seconds = static_cast<float>(world().time().unscaledDeltaTime);
  const float pixelHeight = camera->pixelRect().height;

  if (input.pointerPressed()) {
    pressing_ = true;
    dragging_ = false;
    stoppedFling_ = velocity_ != 0;
    velocity_ = 0;
    pressScreen_ = input.pointerPosition();
    pressHeight_ = position_.y;
  }
  if (!pressing_) {
    if (velocity_ != 0) Fling(seconds);
    return;
  }
  const Vector2 pointer = input.pointerPosition();
  // Measured from the press, not from the last frame: with size 5 and 1000 pixels, 100 pixels down
  // means 1 unit above pressHeight_, before clamping.
  const Vector2 moved = pointer - pressScreen_;
  if (!dragging_ && std::hypot(moved.x, moved.y) > tapSlop * pixelHeight) dragging_ = true;
  if (dragging_ && pixelHeight > 0) {
    const float before = position_.y;
    // The screen's y grows downwards: pulling the map down shows what lies above.
    MoveTo(pressHeight_ + moved.y * 2 * camera->orthographicSize / pixelHeight);
    // Uses the distance really moved, so the speed fades while the pointer rests or the map's end
    // holds the camera.
    if (seconds > 0)
      velocity_ =
          kSpeedSmoothing * velocity_ + (1 - kSpeedSmoothing) * (position_.y - before) / seconds;
  }
  if (input.pointerReleased()) {
    pressing_ = false;
    if (!dragging_ && !stoppedFling_) map->TapAt(camera->ScreenToWorld(pointer).xy());
    if (std::abs(velocity_) < stopSpeed) velocity_ = 0;
  }
}

}  // namespace m3
