#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace m3 {

class Component;

struct RoutineRecord {
  Scheduler* scheduler = nullptr;
  Routine::Handle coroutine;
  Component* owner = nullptr;
  LivenessTag ownerLiveness;
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: a free slot
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  uint64_t waitOrder = 0;  // when the wait began: resumption order among equals, and the pass rule
  int64_t waitFrame = 0;   // frame and timed waits resume in a later frame than they began
  std::function<bool()> predicate;
  RoutineHandle awaited;
  bool running = false;
  bool stopRequested = false;
};

// Runs the routines and delayed calls of one world. A pass resumes only what was waiting when the
// pass began; what starts waiting during a pass waits for the next one. Waits for a frame, for
// time or for a condition, and delayed calls, go on in a later frame than the one they began in.
class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAllOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle routine) const;
  int runningCount() const;

  void Invoke(Component& owner, std::string name, double delay, double repeatRate,
              std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelAllInvokesOwnedBy(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // The frame's passes.
  void ResumeFixedStepWaiters();
  void ResumeFrameWaiters();  // one-frame waits, then predicates
  void ResumeElapsedTimers();
  void RunDueInvokes();
  void ResumeEndOfFrameWaiters();

  // Called by the awaitables.
  void Suspend(RoutineRecord& record, WaitKind kind, double seconds,
               std::function<bool()> predicate, RoutineHandle awaited);

 private:
  struct DelayedCall {
    Component* owner;
    LivenessTag ownerLiveness;
    std::string name;
    double dueTime;
    double repeatRate;  // 0: once
    uint64_t order;
    int64_t frame;  // due in a later frame than the one that scheduled it
    std::function<void()> call;
    bool cancelled = false;
  };

  // One wait as it began; stale once the record's wait order differs.
  struct WaitEntry {
    uint32_t index;
    uint64_t order;
  };

  RoutineRecord* Find(RoutineHandle routine);
  const RoutineRecord* Find(RoutineHandle routine) const;
  void Resume(RoutineRecord& record);
  void Finish(RoutineRecord& record, bool completed);
  void Free(RoutineRecord& record);
  bool StillWaiting(const WaitEntry& entry, WaitKind kind) const;
  template <class Ready>
  void ResumeWaiting(WaitKind kind, const Ready& ready);

  const Time& time_;
  std::deque<RoutineRecord> records_;
  std::vector<uint32_t> freeRecords_;
  // By kind, in wait order: the passes walk only their own waiters, already in resumption order.
  std::array<std::vector<WaitEntry>, kWaitKindCount> waiting_;
  uint32_t nextGeneration_ = 1;
  uint64_t nextOrder_ = 1;
  std::vector<DelayedCall> delayedCalls_;
};

}  // namespace m3
