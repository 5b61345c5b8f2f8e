/*
 * Maps points between screen pixels, counted from the top left, and the world seen by an
 * orthographic camera. The conversions share pixelRect, which is built from drawnViewport, so a
 * viewport lifted above the inset moves input and drawing alike. Of the transform only the
 * position counts, not rotation or scale.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/World.h"

namespace m3 {

Camera* Camera::Main(const World& world) {
  GameObject* object = world.FindWithTag(kMainCameraTag);
  return object ? object->GetComponent<Camera>() : nullptr;
}

float Camera::aspect() const {
  if (forcedAspect_) return *forcedAspect_;
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Rect Camera::drawnViewport() const {
  const Vector2 screen = world().screenSize();
  if (!keepsClearOfBottomInset || screen.y <= 0) return viewport;
  // An inset of 100 on a screen 1000 high gives 0.1, so a full viewport becomes y 0.1, height 0.9.
  // The inset takes at most half the screen.
  const float inset = std::clamp(world().bottomInset() / screen.y, 0.0f, 0.5f);
  return {viewport.x, inset + viewport.y * (1 - inset), viewport.width,
          viewport.height * (1 - inset)};
}

Rect Camera::pixelRect() const {
  const Vector2 screen = world().screenSize();
  const Rect drawn = drawnViewport();
  // Flips the y axis: for y 0.1 and height 0.9 on 1000 pixels the top is 0 and the height 900,
  // which leaves the lowest 100 free.
  return {drawn.x * screen.x, (1 - drawn.y - drawn.height) * screen.y, drawn.width * screen.x,
          drawn.height * screen.y};
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
  Vector3 world;
  ScreenToWorld({&screen, 1}, {&world, 1});
  return world;
}

void Camera::ScreenToWorld(std::span<const Vector2> screen, std::span<Vector3> world) const {
  const Rect pixels = pixelRect();
  const Vector3 center = transform().position();
  const float widthOverHeight = aspect();
  for (size_t i = 0; i < screen.size() && i < world.size(); ++i) {
    // A rectangle without width or height maps to the camera's centre. With size 5 and 1000 pixels
    // from the top, y 250 gives v 0.75, which is 2.5 units above the centre.
    const float u = pixels.width > 0 ? (screen[i].x - pixels.x) / pixels.width : 0.5f;
    const float v = pixels.height > 0 ? 1 - (screen[i].y - pixels.y) / pixels.height : 0.5f;
    world[i] = {center.x + (u - 0.5f) * 2 * orthographicSize * widthOverHeight,
                center.y + (v - 0.5f) * 2 * orthographicSize, 0};
  }
}

Vector2 Camera::WorldToScreen(Vector3 point) const {
  const Rect pixels = pixelRect();
  const Vector3 center = transform().position();
  // Undoes ScreenToWorld in x and y. orthographicSize must not be zero, as it divides here.
  const float u = (point.x - center.x) / (2 * orthographicSize * aspect()) + 0.5f;
  const float v = (point.y - center.y) / (2 * orthographicSize) + 0.5f;
  return {pixels.x + u * pixels.width, pixels.y + (1 - v) * pixels.height};
}

CameraView Camera::View() const {
  return CameraView{transform().position().xy(), orthographicSize, aspect(), drawnViewport(),
                    background};
}

void ScreenToWorld(const Camera* camera, std::span<const Vector2> screen, std::span<Vector3> world) {
  if (camera) {
    camera->ScreenToWorld(screen, world);
    return;
  }
  for (size_t i = 0; i < screen.size() && i < world.size(); ++i)
    world[i] = Vector3(screen[i]);
}

}  // namespace m3
