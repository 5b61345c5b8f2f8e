#pragma once

#include <optional>
#include <span>

#include "platform/Component.h"
#include "platform/render/DrawList.h"

namespace m3 {

class World;

// An orthographic camera looking down the z axis. The shown camera tagged "MainCamera" is the
// main camera: it maps the screen to the world for input and draws the world.
class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float orthographicSize = 5;  // half the view's height in world units
  Rect viewport{0, 0, 1, 1};   // fractions of the screen, from the lower left
  Color background = Color::FromBytes(30, 30, 46);
  // Draws in the screen above the world's bottom inset (a banner's strip), its view as tall in
  // world units as ever: the picture shrinks a little and shows a little more at the sides.
  bool keepsClearOfBottomInset = false;

  static Camera* Main(const World& world);

  // The forced aspect (width / height) if any, else the viewport's own.
  float aspect() const;
  void SetAspect(float aspect) { forcedAspect_ = aspect; }
  void ResetAspect() { forcedAspect_.reset(); }

  // The viewport it draws in: `viewport`, lifted above the bottom inset when it keeps clear.
  Rect drawnViewport() const;
  // The drawn viewport in screen pixels (top-left origin).
  Rect pixelRect() const;

  Vector3 ScreenToWorld(Vector2 screen) const;
  // As many points at once: the camera's rectangle and place are worked out once.
  void ScreenToWorld(std::span<const Vector2> screen, std::span<Vector3> world) const;
  Vector2 WorldToScreen(Vector3 world) const;
  CameraView View() const;

 private:
  std::optional<float> forcedAspect_;
};

// Screen points in the world through the camera; without one, the world is the screen.
void ScreenToWorld(const Camera* camera, std::span<const Vector2> screen, std::span<Vector3> world);

}  // namespace m3
