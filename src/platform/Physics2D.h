#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace m3 {

class BoxCollider2D;

// Hit-testing of the 2D colliders of one world.
class Physics2D {
 public:
  static constexpr Vector2 kGravity{0, -9.81f};

  // The collider under a world point: shown objects and enabled colliders only; the topmost by
  // drawing order (sorting layer, then order, then nearer the camera, then created later).
  BoxCollider2D* OverlapPoint(Vector2 world) const;

 private:
  friend class BoxCollider2D;
  void Add(BoxCollider2D& collider) { colliders_.push_back(&collider); }
  void Remove(BoxCollider2D& collider);

  std::vector<BoxCollider2D*> colliders_;  // creation order
};

// An axis-aligned box in its object's frame (it turns and scales with the object).
class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset;
  bool enabled = true;

  bool Contains(Vector2 world) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// A body moved by gravity and by one-off forces, stepped with the fixed step.
class Rigidbody2D : public Component {
 public:
  Vector2 velocity;
  float mass = 1;
  float gravityScale = 1;

  // A force in the object's own frame, applied over the next fixed step.
  void AddRelativeForce(Vector2 force);
  void AddForce(Vector2 force) { pendingForce_ += force; }

 protected:
  void FixedUpdate() override;

 private:
  Vector2 pendingForce_;
};

}  // namespace m3
