#include "platform/FrameRenderer.h"
#include "platform/World.h"

namespace m3 {

namespace {
// Frame times are sums of real deltas; a step due "now" must not slip to the next frame by
// rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

void World::Frame(double realDelta) {
  inFrame_ = true;
  const double unscaled = realDelta < 0 ? 0 : std::min(realDelta, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_.ApplyQueued();
  if (pointerHandler_) pointerHandler_->HandlePointer(input_);
  RunFixedSteps();
  RunUpdates();
  scheduler_.ResumeFrameWaiters();
  scheduler_.ResumeElapsedTimers();
  scheduler_.RunDueInvokes();
  if (services_.renderer) services_.renderer->Render(*this);
  scheduler_.ResumeEndOfFrameWaiters();
  CarryOutDestructions();
  if (auto scene = scenes_.TakeDue(unscaled)) ReplaceScene(*scene);
  CompactComponents();
  inFrame_ = false;
}

void World::RunFixedSteps() {
  const double frameTime = time_.time;
  const double frameDelta = time_.deltaTime;
  while ((fixedStepCount_ + 1) * Time::kFixedDeltaTime <= frameTime + kTimeTolerance) {
    ++fixedStepCount_;
    time_.time = fixedStepCount_ * Time::kFixedDeltaTime;
    time_.deltaTime = Time::kFixedDeltaTime;
    time_.inFixedStep = true;
    for (size_t i = 0, count = components_.size(); i < count; ++i) {
      const Registered& entry = components_[i];
      Component* component = entry.component;
      if (!component || !entry.shown || !entry.started || entry.fixedUpdateIsEmpty) continue;
      component->FixedUpdate();
      // The hook may have registered components: index again.
      components_[i].fixedUpdateIsEmpty = component->fixedUpdateIsEmpty_;
    }
    scheduler_.ResumeFixedStepWaiters();
  }
  time_.time = frameTime;
  time_.deltaTime = frameDelta;
  time_.inFixedStep = false;
}

void World::RunUpdates() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    if (components_[i].started || !components_[i].shown) continue;
    Component* component = components_[i].component;
    if (component && component->awoken_) {
      components_[i].started = true;
      component->Start();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const Registered& entry = components_[i];
    Component* component = entry.component;
    if (!component || !entry.shown || !entry.started || entry.updateIsEmpty) continue;
    component->Update();
    components_[i].updateIsEmpty = component->updateIsEmpty_;
  }
}

}  // namespace m3
