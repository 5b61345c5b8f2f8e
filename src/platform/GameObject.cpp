/*
 * Keeps the scene tree and the cached shown state of its objects in step. SetActive and SetParent
 * change the flag or the links first, RefreshShown then carries the result down the subtree and to
 * the world's state for each component, and the world is notified last. Child links are plain
 * pointers, while components are owned by their object and registered with the world as they are
 * attached.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace m3 {

GameObject::GameObject(World& world, ObjectId id, const uint32_t* liveness, std::string name)
    : world_(world), id_(id), liveness_(liveness), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::RefreshShown() {
  // The parent's cached state stands for all ancestors, so shown_ must be set here before the
  // children are visited.
  const bool shown = active_ && (!parent_ || parent_->shown_);
  // The children depend on this object only through shown_, so the walk can stop here.
  if (shown == shown_) return;
  shown_ = shown;
  for (const auto& component : components_)
    world_.SetComponentShown(component->worldIndex_, shown);
  for (GameObject* child : children_)
    child->RefreshShown();
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshShown();
  world_.NotifyShownChanged(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // A parent taken from the object's own subtree would close a loop that the walk in IsChildOf
  // could never leave.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are read while the old parent is still linked, since they depend on it.
  const Vector3 position = transform_.position();
  const float rotation = transform_.rotation();
  const Vector3 scale = transform_.lossyScale();
  world_.Detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    world_.roots_.push_back(this);
  }
  RefreshShown();
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; by a zero scale nothing can be
    // divided, so the value is kept.
    auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
    transform_.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                              divide(scale.z, parentScale.z)});
  }
  world_.NotifyShownChanged(*this);
}

GameObject* GameObject::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const auto& children = current->children_;
    // The first child of that name wins; a dead end further down does not come back to try a
    // sibling with the same name.
    const auto found =
        std::find_if(children.begin(), children.end(),
                     [part](const GameObject* child) { return child->name_ == part; });
    if (found == children.end()) return nullptr;
    current = *found;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and so finds nothing.
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  ++world_.hierarchyChanges_;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* object = parent_; object; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

bool GameObject::SendMessage(std::string_view operation) {
  bool handled = false;
  // An operation may add components; walk those present now.
  const size_t count = components_.size();
  // Walked by index because an added component may move the vector's storage. The call stands left
  // of the ||, so later components still get the operation after one has handled it.
  for (size_t i = 0; i < count; ++i)
    handled = components_[i]->CallOperation(operation) || handled;
  return handled;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->world_ = &world_;
  // Refers to the component itself, so it stays valid when the owning pointer moves into the
  // vector.
  Component& attached = *component;
  // Just the first RectTransform is cached, and before registration, so GetComponent already finds
  // it by then.
  if (typeid(attached) == typeid(RectTransform) && !rectTransform_) {
    rectTransform_ = static_cast<RectTransform*>(&attached);
    rectTransform_->NoteLayoutChange();
  }
  components_.push_back(std::move(component));
  world_.RegisterComponent(attached);
}

}  // namespace m3
