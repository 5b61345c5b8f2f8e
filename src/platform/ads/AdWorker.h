#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace m3 {

class MainThreadQueue;

// A network's own thread, as a real network's client has one: it runs the jobs handed to it one
// after another, in the order they came. Each job is promised to the main-thread queue, so a
// drain that waits for promises sees its answers at the same frame on every run.
class AdWorker {
 public:
  explicit AdWorker(MainThreadQueue& queue);
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Any thread. False once stopped: the job is dropped.
  bool Run(std::function<void()> job);
  // Finishes the jobs handed in so far (so every promise is kept), then joins the thread.
  void Stop();

 private:
  void Loop();

  MainThreadQueue& queue_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace m3
