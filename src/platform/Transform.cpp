/*
 * Converts points, angles and scales between an object's own frame and the world by recursing
 * through its parents on each call, with nothing cached. Going up, each level scales a point,
 * turns it, then moves it; going down undoes those steps in reverse, beginning at the root. The
 * world setters store a local value worked out from the parents as they stand, so a parent moved
 * later carries the object along.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace m3 {

namespace {

Vector3 Rotated(Vector3 v, float degrees) {
  const Vector2 turned = RotatedAboutZ(v.xy(), degrees);
  return {turned.x, turned.y, v.z};
}

}  // namespace

Vector3 Transform::ToParent(Vector3 local) const {
  // Local (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), then (0, 2), then
  // (5, 2).
  const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  return localPosition_ + Rotated(scaled, localRotation_);
}

Vector3 Transform::FromParent(Vector3 parent) const {
  const Vector3 unrotated = Rotated(parent - localPosition_, -localRotation_);
  // A zero scale cannot be undone, so that axis yields 0 instead of an infinity or NaN.
  auto divide = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
  return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
          divide(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = ToParent(local);
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const GameObject* parent = owner_.parent();
  return FromParent(parent ? parent->transform().InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
  return Rotated(local, rotation());
}

void Transform::SetLocalPosition(Vector3 position) {
  if (position != localPosition_) {
    // Runs only for a real change, and before the new position is stored.
    if (const RectTransform* rectTransform = owner_.GetComponent<RectTransform>())
      rectTransform->NoteLayoutChange();
  }
  localPosition_ = position;
}

Vector3 Transform::position() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const GameObject* parent = owner_.parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
  const GameObject* parent = owner_.parent();
  return localRotation_ + (parent ? parent->transform().rotation() : 0);
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = owner_.parent();
  localRotation_ = worldDegrees - (parent ? parent->transform().rotation() : 0);
}

Vector3 Transform::lossyScale() const {
  const GameObject* parent = owner_.parent();
  if (!parent) return localScale_;
  const Vector3 p = parent->transform().lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

}  // namespace m3
