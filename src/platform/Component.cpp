/*
 * Gives components their routines, named operations and delayed calls. Routines and delayed calls
 * are kept by the world's scheduler with this component as owner, while operations live in the
 * component's own map. The world and object pointers start null, so whatever uses them must wait
 * until they are set; registering an operation needs neither.
 */
#include "platform/Component.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

Transform& Component::transform() const {
  return gameObject_->transform();
}

bool Component::shown() const {
  return gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
  world().scheduler().Stop(routine);
}

void Component::StopAllRoutines() {
  world().scheduler().StopAllOwnedBy(*this);
}

bool Component::IsRunning(RoutineHandle routine) const {
  return world().scheduler().IsRunning(routine);
}

// Registering a name again replaces its earlier operation.
void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

bool Component::CallOperation(std::string_view name) {
  const auto found = operations_.find(name);
  if (found == operations_.end()) return false;
  // The operation may replace itself.
  const auto operation = found->second;
  operation();
  return true;
}

bool Component::HasOperation(std::string_view name) const {
  return operations_.find(name) != operations_.end();
}

// A repeat rate of zero makes it a single call.
void Component::Invoke(std::string name, double delay) {
  InvokeRepeating(std::move(name), delay, 0);
}

void Component::InvokeRepeating(std::string name, double delay, double repeatRate) {
  // The operation must be registered before it is scheduled; an unknown name is logged and
  // dropped.
  if (!HasOperation(name)) {
    Log::Write(fmt::format("Invoke: '{}' has no operation '{}'", gameObject_->name(), name));
    return;
  }
  // Keeps its own copy of the name, since the original is moved away in the next statement. The
  // operation is looked up when the call fires, so one registered again meanwhile runs in its new
  // form.
  auto call = [this, operationName = name] { CallOperation(operationName); };
  world().scheduler().Invoke(*this, std::move(name), delay, repeatRate < 0 ? 0 : repeatRate,
                             std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  world().scheduler().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
  world().scheduler().CancelAllInvokesOwnedBy(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return world().scheduler().IsInvoking(*this, name);
}

}  // namespace m3
