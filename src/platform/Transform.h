#pragma once

#include "platform/Vector.h"

namespace m3 {

class GameObject;

// Position, rotation about the viewing axis (degrees) and scale of an object, relative to its
// parent. World values are derived through the parents each time they are read.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // The world scale, ignoring the shear that rotated non-uniform parents would give.
  Vector3 lossyScale() const;

  // Rotates about the viewing axis by the given degrees.
  void Rotate(float degrees) { localRotation_ += degrees; }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Turns a direction of this object's frame into the world's (rotation only).
  Vector3 TransformDirection(Vector3 local) const;

 private:
  Vector3 ToParent(Vector3 local) const;
  Vector3 FromParent(Vector3 parent) const;

  GameObject& owner_;
  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace m3
