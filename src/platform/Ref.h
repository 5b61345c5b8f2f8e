#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/ObjectId.h"

namespace m3 {

class GameObject;
class Component;

// True while the object named by the id exists; false once it is destroyed or its world is gone.
bool IsAlive(const ObjectId& id);

// The liveness cell of an object (see Liveness.h) and the generation it holds while it lives.
struct LivenessTag {
  const uint32_t* cell = nullptr;
  uint32_t generation = 0;
};
LivenessTag LivenessOf(const GameObject& object);
LivenessTag LivenessOf(const Component& component);
inline bool IsAlive(const LivenessTag& tag) {
  return tag.cell && *tag.cell == tag.generation;
}

// A non-owning handle to an object or a component. It reads as empty once its target is destroyed,
// so "if the piece still exists" is a test of the handle.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) tag_ = LivenessOf(*target);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return IsAlive(tag_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two handles are equal when they name the same target, or are both empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  LivenessTag tag_;
};

}  // namespace m3
