#pragma once

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace m3 {

// Writes the log line for a listener that threw.
void LogListenerFailure(const std::exception& error);

// A list of handlers called in the order they were added (a button's onClick, a slider's
// onValueChanged).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Listeners added or removed by a listener count from the next call. A listener that throws is
  // logged and the others still run, as a throwing routine ends only itself.
  void Invoke(Args... args) const {
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
      try {
        listener(args...);
      } catch (const std::exception& error) {
        LogListenerFailure(error);
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace m3
