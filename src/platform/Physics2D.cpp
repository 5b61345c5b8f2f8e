/*
 * Finds the topmost collider under a point and steps bodies by the fixed step. Colliders enter the
 * world's list in Awake and leave it in OnDestroy, so the list holds no destroyed collider.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/GameObject.h"
#include "platform/Sorting.h"
#include "platform/World.h"

namespace m3 {

namespace {

// Larger is nearer the viewer.
auto DrawingRank(const BoxCollider2D& collider) {
  // Tuples compare from the left, so z matters only when layer and order tie; negating it ranks z
  // = -1 above z = 0.
  const GameObject& object = collider.gameObject();
  const auto* sortable = object.GetComponent<Sortable>();
  const SortingPosition sorting = sortable ? sortable->sortingPosition() : SortingPosition{};
  return std::make_tuple(sorting.layer, sorting.order, -object.transform().position().z);
}

}  // namespace

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) const {
  BoxCollider2D* best = nullptr;
  for (BoxCollider2D* collider : colliders_) {
    if (!collider->enabled || !collider->shown() || !collider->Contains(world)) continue;
    // On equal rank `>=` lets the later collider in the list win.
    if (!best || DrawingRank(*collider) >= DrawingRank(*best)) best = collider;
  }
  return best;
}

void Physics2D::Remove(BoxCollider2D& collider) {
  std::erase(colliders_, &collider);
}

bool BoxCollider2D::Contains(Vector2 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  // Measured in the object's own frame, edges included: size 1 with offset 0 covers -0.5 to 0.5.
  return std::abs(local.x - offset.x) <= size.x / 2 && std::abs(local.y - offset.y) <= size.y / 2;
}

void BoxCollider2D::Awake() {
  world().physics().Add(*this);
}

void BoxCollider2D::OnDestroy() {
  world().physics().Remove(*this);
}

void Rigidbody2D::AddRelativeForce(Vector2 force) {
  // Turned into world axes now, so a later rotation doesn't redirect the force.
  pendingForce_ += transform().TransformDirection(force).xy();
}

void Rigidbody2D::FixedUpdate() {
  const auto dt = static_cast<float>(world().time().fixedDeltaTime);
  velocity += Physics2D::kGravity * gravityScale * dt;
  if (mass > 0) velocity += pendingForce_ / mass * dt;
  pendingForce_ = {};
  // Uses the velocity just updated: from rest, a step of 0.02 gives -0.1962 and moves the body by
  // -0.003924.
  transform().SetPosition(transform().position() + Vector3(velocity * dt));
}

}  // namespace m3
