#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace m3 {

class Scheduler;
struct RoutineRecord;

// Names a started routine so it can be stopped or awaited. Stays valid (and reads as not running)
// after the routine ends.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no routine

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// The return type of a timed routine: a coroutine that a component starts and the scheduler
// resumes. Routines take no reference parameters (the caller's objects may be gone after a wait).
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::exception_ptr exception;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The scheduler takes the coroutine over.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

enum class WaitKind { None, Seconds, Frame, FixedStep, EndOfFrame, Predicate, Routine };
inline constexpr size_t kWaitKindCount = 7;

namespace detail {
// Records the wait on the suspended routine's scheduler entry.
void SuspendOn(Routine::Handle routine, WaitKind kind, double seconds,
               std::function<bool()> predicate, RoutineHandle awaited);
bool IsRunning(Routine::Handle from, RoutineHandle routine);
}  // namespace detail

// co_await WaitForSeconds(1.5f): resumes once that much scaled time has passed.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::Seconds, seconds, {}, {});
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Frame, 0, {}, {}); }
  void await_resume() const noexcept {}
};

// co_await NextFixedStep(): resumes in the next fixed step.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::FixedStep, 0, {}, {});
  }
  void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame is drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::EndOfFrame, 0, {}, {});
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil([...] { return done; }): tested once a frame; goes on at once when it holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    detail::SuspendOn(h, WaitKind::Predicate, 0, std::move(predicate), {});
  }
  void await_resume() const noexcept {}
};

// co_await Finished(handle): resumes when that routine has ended.
struct Finished {
  RoutineHandle routine;
  explicit Finished(RoutineHandle r) : routine(r) {}
  bool await_ready() const noexcept { return !routine; }
  bool await_suspend(Routine::Handle h) const {
    if (!detail::IsRunning(h, routine)) return false;
    detail::SuspendOn(h, WaitKind::Routine, 0, {}, routine);
    return true;
  }
  void await_resume() const noexcept {}
};

}  // namespace m3
