/*
 * Advances the world by one frame: clocks first, then input and calls from other threads, fixed
 * steps, starts and updates, scheduled work, drawing, and finally destructions, a due scene change
 * and compaction. The component passes walk ascending index lists, so hooks run in creation order.
 * A hook may show, hide or register components, so a running list can only grow, through JoinPass;
 * Prune shrinks it once its pass is over.
 */
#include <algorithm>

#include "platform/FrameRenderer.h"
#include "platform/World.h"

namespace m3 {

namespace {
// Frame times are sums of real deltas; a step due "now" must not slip to the next frame by
// rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

void World::Frame(double realDelta) {
  if (frameObserver_) frameObserver_->FrameStarts(time_.frameCount + 1, realDelta, input_.queued());
  inFrame_ = true;
  // A negative delta counts as 0 and a long stall is cut to kMaximumDeltaTime. The observer was
  // given the raw value, which is clamped the same way when passed to Frame again.
  const double unscaled = realDelta < 0 ? 0 : std::min(realDelta, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_.ApplyQueued();
  if (pointerHandler_) pointerHandler_->HandlePointer(input_);
  mainThread_.Drain(time_.unscaledTime, [this](const OutsideCall& call) {
    if (frameObserver_) frameObserver_->OutsideCallRuns(call);
  });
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
  if (frameObserver_) frameObserver_->FrameEnds();
}

void World::RunFixedSteps() {
  const double frameTime = time_.time;
  const double frameDelta = time_.deltaTime;
  while ((fixedStepCount_ + 1) * Time::kFixedDeltaTime <= frameTime + kTimeTolerance) {
    ++fixedStepCount_;
    // Multiplied out from the count, not summed, so rounding does not pile up. With a step of 0.02
    // and two steps done, a frame time of 0.07 runs one more, at 0.06.
    time_.time = fixedStepCount_ * Time::kFixedDeltaTime;
    time_.deltaTime = Time::kFixedDeltaTime;
    time_.inFixedStep = true;
    const size_t count = components_.size();
    for (fixedUpdateCursor_ = 0; fixedUpdateCursor_ < fixedUpdaters_.size(); ++fixedUpdateCursor_) {
      const size_t i = fixedUpdaters_[fixedUpdateCursor_];
      if (i >= count) break;
      const Registered& entry = components_[i];
      Component* component = entry.component;
      if (!component || !entry.shown || !entry.started || entry.fixedUpdateIsEmpty) continue;
      component->FixedUpdate();
      // The hook may have registered components: index again.
      components_[i].fixedUpdateIsEmpty = component->fixedUpdateIsEmpty_;
      // Or-ed in, so a mark set by an earlier entry or by hiding a component in the hook is kept.
      fixedUpdatersStale_ = fixedUpdatersStale_ || component->fixedUpdateIsEmpty_;
    }
    scheduler_.ResumeFixedStepWaiters();
  }
  Prune(fixedUpdaters_, fixedUpdatersStale_,
        [](const Registered& entry) { return entry.fixedUpdateIsEmpty; });
  time_.time = frameTime;
  time_.deltaTime = frameDelta;
  time_.inFixedStep = false;
}

void World::RunUpdates() {
  // Components registered by a hook wait for the next frame.
  const size_t count = components_.size();
  for (startCursor_ = 0; startCursor_ < unstarted_.size(); ++startCursor_) {
    const size_t i = unstarted_[startCursor_];
    if (i >= count) break;
    if (components_[i].started || !components_[i].shown) continue;
    Component* component = components_[i].component;
    // An entry not yet awoken keeps started false, so it stays listed and a later frame tries it
    // again.
    if (component && component->awoken_) {
      components_[i].started = true;
      unstartedStale_ = true;
      component->Start();
    }
  }
  for (updateCursor_ = 0; updateCursor_ < updaters_.size(); ++updateCursor_) {
    const size_t i = updaters_[updateCursor_];
    if (i >= count) break;
    const Registered& entry = components_[i];
    Component* component = entry.component;
    if (!component || !entry.shown || !entry.started || entry.updateIsEmpty) continue;
    component->Update();
    components_[i].updateIsEmpty = component->updateIsEmpty_;
    updatersStale_ = updatersStale_ || component->updateIsEmpty_;
  }
  Prune(unstarted_, unstartedStale_, [](const Registered& entry) { return entry.started; });
  Prune(updaters_, updatersStale_, [](const Registered& entry) { return entry.updateIsEmpty; });
}

// Must not run during a pass over the same list: erasing would shift the positions its cursor
// counts on.
template <class Done>
void World::Prune(std::vector<size_t>& indices, bool& stale, Done done) {
  if (!stale) return;
  stale = false;
  std::erase_if(indices, [&](size_t i) {
    const Registered& entry = components_[i];
    return !entry.component || !entry.shown || done(entry);
  });
}

void World::SetComponentShown(size_t index, bool shown) {
  Registered& entry = components_[index];
  entry.shown = shown;
  if (!shown) {
    // The entry stays listed, and the passes skip it, until the next Prune. Shown again before
    // that, it is found by JoinPass and not added twice.
    MarkPassesStale();
    return;
  }
  if (!entry.started) JoinPass(unstarted_, startCursor_, index);
  if (!entry.updateIsEmpty) JoinPass(updaters_, updateCursor_, index);
  if (!entry.fixedUpdateIsEmpty) JoinPass(fixedUpdaters_, fixedUpdateCursor_, index);
}

void World::JoinPass(std::vector<size_t>& pass, size_t& cursor, size_t index) {
  const auto at = std::lower_bound(pass.begin(), pass.end(), index);
  if (at != pass.end() && *at == index) return;
  // Keeps the cursor on the running entry. In {2, 5, 9} with 5 running, adding 3 moves the cursor
  // from 1 to 2, so 3 waits for the next walk; adding 7 leaves it, and 7 is visited next.
  if (static_cast<size_t>(at - pass.begin()) <= cursor) ++cursor;
  pass.insert(at, index);
}

}  // namespace m3
