#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Routine.h"

namespace m3 {

class AlphaAnimated;
class CanvasDrawable;
class Graphic;
class GameObject;
class Transform;
class World;
class WorldDrawable;

// The base of everything attached to a scene object. The world calls the hooks:
// Awake when created, OnEnable/OnDisable when the object becomes shown/hidden, Start once before
// the first Update (only while shown), Update every frame, FixedUpdate every fixed step, OnDestroy
// when the object is destroyed, OnApplicationPause when the app is paused or resumed.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const { return *world_; }
  // True while the object and all its parents are active.
  bool shown() const;
  // The component as one whose alpha a clip's ColorAlpha curve drives; none for most. Asked of
  // every component of an animated object every frame, so it is a virtual call, not a cast.
  virtual AlphaAnimated* alphaAnimated() { return nullptr; }
  // The same for the frame's picture, gathered from every shown component every frame.
  virtual const WorldDrawable* worldDrawable() const { return nullptr; }
  virtual const CanvasDrawable* canvasDrawable() const { return nullptr; }
  virtual const Graphic* graphic() const { return nullptr; }

  // Runs the routine at once up to its first wait. It ends, without resuming, when this object is
  // destroyed or hidden. Nothing starts on a hidden object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle routine) const;

  // Named operations: what delayed calls, animation events and messages call.
  void RegisterOperation(std::string name, std::function<void()> operation);
  // Runs the named operation now; false when this component has none by that name.
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Delayed calls of a named operation, in scaled seconds. They end with the object's destruction
  // and go on while it is hidden. A rate of zero or less repeats nothing.
  void Invoke(std::string name, double delay);
  void InvokeRepeating(std::string name, double delay, double repeatRate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class World;
  friend class GameObject;
  friend class Scheduler;

  // Private, so no override calls them: reaching one of these tells the world that this
  // component has no such hook, and the frame stops calling it.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void FixedUpdate() { fixedUpdateIsEmpty_ = true; }

  GameObject* gameObject_ = nullptr;
  World* world_ = nullptr;  // the object's, kept here so the hot callers skip a call
  bool awoken_ = false;
  bool enabledNotified_ = false;
  bool updateIsEmpty_ = false;
  bool fixedUpdateIsEmpty_ = false;
  size_t worldIndex_ = 0;  // place in the world's creation-order list
  int liveRoutines_ = 0;   // spares a scan of the scheduler for owners without routines
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace m3
