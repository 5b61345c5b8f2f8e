/*
 * Resumes suspended coroutines and runs delayed calls when their frame, time or condition comes.
 * Start puts a routine in a record and resumes it; a wait goes through Suspend, which stamps the
 * record and appends a WaitEntry to the list of its kind, and the frame's passes resume from those
 * lists. Stopping a routine can leave its entry behind: it is recognised as stale by its order
 * number and dropped at the next walk. Finish frees the record for reuse and wakes whoever awaited
 * the routine.
 */
#include "platform/Scheduler.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace m3 {

namespace detail {

// Awaitables reach the scheduler through the promise, whose record Start sets before the first
// resume.
void SuspendOn(Routine::Handle routine, WaitKind kind, double seconds,
               std::function<bool()> predicate, RoutineHandle awaited) {
  RoutineRecord& record = *routine.promise().record;
  record.scheduler->Suspend(record, kind, seconds, std::move(predicate), awaited);
}

bool IsRunning(Routine::Handle from, RoutineHandle routine) {
  return from.promise().record->scheduler->IsRunning(routine);
}

}  // namespace detail

namespace {

std::string ExceptionText(const std::exception_ptr& exception) {
  // An exception_ptr has no accessor for its content, so it is rethrown to be read.
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
  // Suspended coroutines keep their frames until destroyed. Waiters are not woken here, and free
  // records have no coroutine.
  for (auto& record : records_) {
    if (record.coroutine) record.coroutine.destroy();
  }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Write(fmt::format("Routine not started: '{}' is hidden", owner.gameObject().name()));
    return {};
  }
  uint32_t index;
  if (freeRecords_.empty()) {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    index = freeRecords_.back();
    freeRecords_.pop_back();
  }
  RoutineRecord& record = records_[index];
  record = RoutineRecord{};
  record.scheduler = this;
  record.index = index;
  record.coroutine = routine.Release();
  record.owner = &owner;
  // Free takes this back; StopAllOwnedBy uses the count to end its scan early.
  ++owner.liveRoutines_;
  record.ownerLiveness = LivenessOf(owner);
  record.generation = nextGeneration_++;
  // Must be set before Resume: the body's first wait finds its record through the promise.
  record.coroutine.promise().record = &record;
  // Taken before Resume, since a routine that finishes at once has its record cleared; the handle
  // is then stale and IsRunning says false.
  const RoutineHandle handle = RoutineHandle{record.index, record.generation};
  Resume(record);
  return handle;
}

void Scheduler::Stop(RoutineHandle routine) {
  RoutineRecord* record = Find(routine);
  if (!record) return;
  // A routine is never destroyed while it runs: it ends at its next wait.
  if (record->running) {
    record->stopRequested = true;
  } else {
    Finish(*record, false);
  }
}

void Scheduler::StopAllOwnedBy(const Component& owner) {
  // A routine that is running now is only flagged by Stop and keeps its count, so the scan then
  // goes through all records.
  for (uint32_t i = 0; i < records_.size() && owner.liveRoutines_ > 0; ++i) {
    RoutineRecord& record = records_[i];
    if (record.generation != 0 && record.owner == &owner)
      Stop(RoutineHandle{record.index, record.generation});
  }
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
  return Find(routine) != nullptr;
}

int Scheduler::runningCount() const {
  return static_cast<int>(records_.size() - freeRecords_.size());
}

// A reused slot gets a new generation, so a handle to its earlier routine finds nothing.
RoutineRecord* Scheduler::Find(RoutineHandle routine) {
  if (!routine || routine.index >= records_.size()) return nullptr;
  RoutineRecord& record = records_[routine.index];
  return record.generation == routine.generation ? &record : nullptr;
}

const RoutineRecord* Scheduler::Find(RoutineHandle routine) const {
  return const_cast<Scheduler*>(this)->Find(routine);
}

void Scheduler::Suspend(RoutineRecord& record, WaitKind kind, double seconds,
                        std::function<bool()> predicate, RoutineHandle awaited) {
  record.wait = kind;
  // A fresh number for each wait makes any earlier entry for this record stale.
  record.waitOrder = nextOrder_++;
  record.waitFrame = time_.frameCount;
  record.wakeTime = time_.time + seconds;
  record.predicate = std::move(predicate);
  record.awaited = awaited;
  waiting_[static_cast<size_t>(kind)].push_back({record.index, record.waitOrder});
}

bool Scheduler::StillWaiting(const WaitEntry& entry, WaitKind kind) const {
  const RoutineRecord& record = records_[entry.index];
  return record.wait == kind && record.waitOrder == entry.order;
}

// The record reference stays good while the body starts other routines: growing a deque at its end
// does not move its elements, and a running routine is flagged by Stop rather than freed.
void Scheduler::Resume(RoutineRecord& record) {
  // The owner may have gone while the routine waited; the body must not run without it.
  if (!IsAlive(record.ownerLiveness)) {
    Finish(record, false);
    return;
  }
  // Cleared before the body runs, so the entry that led here goes stale and the body can set a new
  // wait.
  record.wait = WaitKind::None;
  record.predicate = nullptr;
  record.running = true;
  record.coroutine.resume();
  record.running = false;
  if (record.coroutine.done()) {
    if (auto exception = record.coroutine.promise().exception) {
      Log::Write(fmt::format("Routine on '{}' ended by an exception: {}",
                             record.owner->gameObject().name(), ExceptionText(exception)));
      Finish(record, false);
    } else {
      Finish(record, true);
    }
  } else if (record.stopRequested) {
    Finish(record, false);
  }
}

void Scheduler::Finish(RoutineRecord& record, bool completed) {
  // Copied first: Free clears the record, and the waiters are matched by this handle.
  const RoutineHandle handle = RoutineHandle{record.index, record.generation};
  record.coroutine.destroy();
  Free(record);
  // Whoever waited for this routine goes on: at once when it completed, in the next frame when it
  // was stopped (a stop may come from inside a hook, where resuming other code is unsafe).
  std::vector<WaitEntry> waiters;
  // The waiters are taken off the list before any of them resumes, because resumed code can append
  // to this same list.
  std::erase_if(waiting_[static_cast<size_t>(WaitKind::Routine)], [&](const WaitEntry& entry) {
    if (!StillWaiting(entry, WaitKind::Routine)) return true;
    if (records_[entry.index].awaited != handle) return false;
    waiters.push_back(entry);
    return true;
  });
  std::sort(waiters.begin(), waiters.end(),
            [](const WaitEntry& a, const WaitEntry& b) { return a.index < b.index; });
  for (const WaitEntry& entry : waiters) {
    // An earlier waiter's code may have stopped this one.
    if (!StillWaiting(entry, WaitKind::Routine)) continue;
    RoutineRecord& waiter = records_[entry.index];
    if (completed) {
      Resume(waiter);
    } else {
      Suspend(waiter, WaitKind::Frame, 0, {}, {});
    }
  }
}

// The owner is touched only while it is alive. Resetting the record leaves generation 0, which
// marks the slot free and makes handles to it stale.
void Scheduler::Free(RoutineRecord& record) {
  if (IsAlive(record.ownerLiveness)) --record.owner->liveRoutines_;
  const uint32_t index = record.index;
  record = RoutineRecord{};
  record.index = index;
  freeRecords_.push_back(index);
}

template <class Ready>
void Scheduler::ResumeWaiting(WaitKind kind, const Ready& ready) {
  // Only what waits now: waits begun by the routines resumed here are appended for the next pass.
  // Ready only reads, so the list can be walked in place.
  std::vector<WaitEntry> due;
  std::erase_if(waiting_[static_cast<size_t>(kind)], [&](const WaitEntry& entry) {
    if (!StillWaiting(entry, kind)) return true;
    if (!ready(records_[entry.index])) return false;
    due.push_back(entry);
    return true;
  });
  // The list is in wait order already; timed waits go by wake time first.
  if (kind == WaitKind::Seconds) {
    // With waits due at 1.2 and 1.1 both elapsed, the one for 1.1 goes first even if it began
    // later.
    std::sort(due.begin(), due.end(), [this](const WaitEntry& a, const WaitEntry& b) {
      const double wa = records_[a.index].wakeTime;
      const double wb = records_[b.index].wakeTime;
      return wa != wb ? wa < wb : a.order < b.order;
    });
  }
  for (const WaitEntry& entry : due) {
    // Still the same wait: an earlier resumption may have stopped it.
    if (StillWaiting(entry, kind)) Resume(records_[entry.index]);
  }
}

void Scheduler::ResumeFixedStepWaiters() {
  ResumeWaiting(WaitKind::FixedStep, [](const RoutineRecord&) { return true; });
}

void Scheduler::ResumeFrameWaiters() {
  const int64_t frame = time_.frameCount;
  ResumeWaiting(WaitKind::Frame,
                [frame](const RoutineRecord& record) { return record.waitFrame < frame; });
  // Predicates are the routines' own code, which may start routines: tested off the list, in
  // record order, all before any resumes.
  std::vector<WaitEntry> candidates;
  std::erase_if(waiting_[static_cast<size_t>(WaitKind::Predicate)], [&](const WaitEntry& entry) {
    if (!StillWaiting(entry, WaitKind::Predicate)) return true;
    // A due entry stays on the list too: resuming the routine makes it stale, and the next pass
    // drops it.
    if (records_[entry.index].waitFrame < frame) candidates.push_back(entry);
    return false;
  });
  std::sort(candidates.begin(), candidates.end(),
            [](const WaitEntry& a, const WaitEntry& b) { return a.index < b.index; });
  std::vector<WaitEntry> due;
  for (const WaitEntry& entry : candidates) {
    // Checked again, since a predicate tested earlier in this loop may have stopped this routine.
    if (StillWaiting(entry, WaitKind::Predicate) && records_[entry.index].predicate())
      due.push_back(entry);
  }
  std::sort(due.begin(), due.end(),
            [](const WaitEntry& a, const WaitEntry& b) { return a.order < b.order; });
  for (const WaitEntry& entry : due) {
    if (StillWaiting(entry, WaitKind::Predicate)) Resume(records_[entry.index]);
  }
}

void Scheduler::ResumeElapsedTimers() {
  const double now = time_.time;
  const int64_t frame = time_.frameCount;
  // Wake time alone is not enough: a wait of zero seconds begun this frame must still go on in a
  // later one.
  ResumeWaiting(WaitKind::Seconds, [now, frame](const RoutineRecord& record) {
    return record.waitFrame < frame && record.wakeTime <= now;
  });
}

void Scheduler::ResumeEndOfFrameWaiters() {
  ResumeWaiting(WaitKind::EndOfFrame, [](RoutineRecord&) { return true; });
}

void Scheduler::Invoke(Component& owner, std::string name, double delay, double repeatRate,
                       std::function<void()> call) {
  delayedCalls_.push_back(DelayedCall{&owner, LivenessOf(owner), std::move(name),
                                      time_.time + delay, repeatRate, nextOrder_++,
                                      time_.frameCount, std::move(call)});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  // Cancelled calls are only flagged; RunDueInvokes skips them and erases them at the end of its
  // pass.
  for (auto& call : delayedCalls_) {
    if (call.owner == &owner && call.name == name) call.cancelled = true;
  }
}

void Scheduler::CancelAllInvokesOwnedBy(const Component& owner) {
  for (auto& call : delayedCalls_) {
    if (call.owner == &owner) call.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
    return !call.cancelled && call.owner == &owner && call.name == name;
  });
}

// A call due at 1.0 that repeats every 0.5 runs three times when the time is 2.1, for 1.0, 1.5 and
// 2.0, and is left due at 2.5.
void Scheduler::RunDueInvokes() {
  // Calls scheduled during this pass get this number or a higher one, and so are left for a later
  // pass.
  const uint64_t passStart = nextOrder_;
  const double now = time_.time;
  // Earliest first, so a repeating call that fell behind catches up in time order with the others.
  for (;;) {
    size_t next = delayedCalls_.size();
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
      const DelayedCall& call = delayedCalls_[i];
      if (call.cancelled || call.order >= passStart || call.frame >= time_.frameCount ||
          call.dueTime > now) {
        continue;
      }
      if (next == delayedCalls_.size() || call.dueTime < delayedCalls_[next].dueTime ||
          (call.dueTime == delayedCalls_[next].dueTime && call.order < delayedCalls_[next].order)) {
        next = i;
      }
    }
    if (next == delayedCalls_.size()) break;
    DelayedCall& call = delayedCalls_[next];
    if (!IsAlive(call.ownerLiveness)) {
      call.cancelled = true;
      continue;
    }
    // Settled before the call runs, so a repeating call can cancel itself and a one-time call no
    // longer counts as invoking.
    if (call.repeatRate > 0) {
      call.dueTime += call.repeatRate;
    } else {
      call.cancelled = true;
    }
    // The call may schedule others, which can move the entries.
    const auto function = call.call;
    function();
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& call) { return call.cancelled; });
}

}  // namespace m3
