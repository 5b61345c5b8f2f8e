/*
 * Runs jobs on one thread from a locked queue: Run makes the promise before the job can be taken,
 * and Loop keeps it once the job has run.
 */
#include "platform/ads/AdWorker.h"

#include "platform/MainThreadQueue.h"

namespace m3 {

AdWorker::AdWorker(MainThreadQueue& queue) : queue_(queue), thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() {
  Stop();
}

bool AdWorker::Run(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
    queue_.Promise();
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void AdWorker::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void AdWorker::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Empty here means stopping, with every job done.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
    // Frees the job's captures before the promise counts as kept.
    job = nullptr;
    queue_.Fulfil();
  }
}

}  // namespace m3
