/*
 * Collects calls from several threads under one mutex and runs them on the thread that drains.
 * Drain moves the due entries out under the lock, sorts them, then runs them with the lock
 * released. Promise and Fulfil keep a count that a drain may wait on before it looks at the
 * entries. The performers sit outside the mutex, so they belong to the main thread alone.
 */
#include "platform/MainThreadQueue.h"

#include <fmt/format.h>

#include <algorithm>

namespace m3 {

void MainThreadQueue::Post(std::function<void()> call, double realTime) {
  const std::lock_guard lock(mutex_);
  entries_.push_back({realTime, nextOrder_++, std::move(call), {}});
}

void MainThreadQueue::Post(std::function<std::optional<OutsideCall>()> label,
                           std::function<void()> call, double realTime) {
  const std::lock_guard lock(mutex_);
  // The order number is taken under the lock, so it follows the order in which posts reached the
  // queue.
  entries_.push_back({realTime, nextOrder_++, std::move(call), std::move(label)});
}

void MainThreadQueue::Promise() {
  const std::lock_guard lock(mutex_);
  ++promises_;
}

void MainThreadQueue::Fulfil() {
  {
    const std::lock_guard lock(mutex_);
    --promises_;
  }
  // Notified after the lock is released, so the woken drain needn't wait for this thread to let go
  // of it.
  promisesKept_.notify_all();
}

size_t MainThreadQueue::Drain(double now, const std::function<void(const OutsideCall&)>& labelled) {
  due_.clear();
  {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, so other threads can still post and fulfil.
    if (waitForPromises_) promisesKept_.wait(lock, [this] { return promises_ <= 0; });
    if (entries_.empty()) return 0;
    const auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                              [now](const Entry& e) { return e.due <= now; });
    std::move(entries_.begin(), notDue, std::back_inserter(due_));
    entries_.erase(entries_.begin(), notDue);
  }
  // std::sort may swap equal elements, so the order number settles ties: due times 2, 1, 1 in
  // posting order run as second, third, first.
  std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // The mutex is free here, so a call may post without deadlock; its entry lands in `entries_`,
  // not in the list being walked.
  for (Entry& entry : due_) {
    if (entry.label && labelled)
      if (const std::optional<OutsideCall> label = entry.label()) labelled(*label);
    entry.call();
  }
  const size_t run = due_.size();
  due_.clear();
  return run;
}

void MainThreadQueue::SetPerformer(std::string target,
                                   std::shared_ptr<OutsideCallPerformer> performer) {
  performers_[std::move(target)] = std::move(performer);
}

std::shared_ptr<OutsideCallPerformer> MainThreadQueue::performer(std::string_view target) const {
  const auto found = performers_.find(target);
  return found == performers_.end() ? nullptr : found->second;
}

std::string MainThreadQueue::Perform(const OutsideCall& call) const {
  const std::shared_ptr<OutsideCallPerformer> doer = performer(call.target);
  if (!doer) return fmt::format("nothing here performs '{}' calls", call.target);
  return doer->Perform(call);
}

size_t MainThreadQueue::size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace m3
