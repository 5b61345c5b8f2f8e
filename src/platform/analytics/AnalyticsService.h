#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace m3 {

// A value of an analytics event: an integer, a real, a text or a boolean.
using AnalyticsValue = std::variant<int64_t, double, std::string, bool>;
// The event's keys in the order they were added.
using AnalyticsKeys = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name{};
  AnalyticsKeys keys{};
  // The level the event belongs to, when there is one: what a per-level report counts it under.
  std::optional<int> level{};
  double time = 0;  // seconds of the game's unscaled clock
};

// The analytics service of the device: takes custom events; whether they arrive is not reported.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Main thread; never waits on a disk or a network.
  virtual void SendCustomEvent(AnalyticsEvent event) = 0;
};

}  // namespace m3
