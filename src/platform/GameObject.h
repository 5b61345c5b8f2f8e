#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectId.h"
#include "platform/Transform.h"

namespace m3 {

class RectTransform;
class World;

// A scene object: a name, a tag, an own active flag, a place in the hierarchy, a transform and
// components. Created and destroyed through its world.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId id() const { return id_; }
  const uint32_t* livenessCell() const { return liveness_; }
  World& world() const { return world_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_; }
  // Shown: this object and all its parents are active.
  bool activeInHierarchy() const { return shown_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless told otherwise.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A descendant by a path of names ("Panel/Headline"); hidden children are found too.
  GameObject* FindChild(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, RectTransform>) {
      return rectTransform_;
    } else if constexpr (std::is_final_v<T>) {
      // A type compare, far cheaper than a cast, and the same for a class nothing derives from.
      for (const auto& component : components_) {
        if (typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
      }
      return nullptr;
    } else {
      for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
      }
      return nullptr;
    }
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy()) return;
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
    }
    for (const GameObject* child : children_)
      child->GetComponentsInChildren(out, includeHidden);
  }

  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeHidden);
    return found.empty() ? nullptr : found.front();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has one; false if none has.
  bool SendMessage(std::string_view operation);

 private:
  friend class World;
  GameObject(World& world, ObjectId id, const uint32_t* liveness, std::string name);

  void Attach(std::unique_ptr<Component> component);
  // Brings the cached shown state of this subtree up to date with the active flags.
  void RefreshShown();

  World& world_;
  ObjectId id_;
  const uint32_t* liveness_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool shown_ = true;  // cached: every frame asks it of every component
  bool destroying_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  // Kept apart: the interface's layout asks every shown object for it on every frame.
  RectTransform* rectTransform_ = nullptr;
};

}  // namespace m3
