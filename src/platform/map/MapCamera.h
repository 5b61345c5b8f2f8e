#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector.h"

namespace m3 {

class Camera;
class MapView;

// Moves the camera on its object over the level map: a drag carries the map with the pointer and
// flings it on release, always clamped to the map's ends; a press released without moving is a
// tap, passed to the map. A press during a fling only stops it. Works while enabled and the map
// is shown; the map position is kept while the level uses the camera.
class MapCamera : public Component {
 public:
  bool enabled = true;
  Ref<MapView> map;
  // How far, as a part of the screen's height, a press moves before it is a drag.
  float tapSlop = 0.02f;
  // How fast a fling slows down, per second, and the speed (world units per second) at which it
  // stops.
  float friction = 4;
  float stopSpeed = 0.05f;

  // The map position the camera shows: its centre.
  Vector2 position() const { return position_; }
  // Places the camera there, the height clamped so the view stays on the map; ends a fling.
  void SetPosition(Vector2 where);
  float velocity() const { return velocity_; }

 private:
  void Update() override;
  // The camera heights that keep the view on the map: the middle when the map is shorter.
  float ClampedHeight(const Camera& camera, float height) const;
  void MoveTo(float height);
  void Fling(float seconds);

  Vector2 position_;
  float velocity_ = 0;
  bool pressing_ = false;
  bool dragging_ = false;
  bool stoppedFling_ = false;
  Vector2 pressScreen_;
  float pressHeight_ = 0;
};

}  // namespace m3
