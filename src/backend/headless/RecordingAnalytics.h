#pragma once

#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace m3 {

// Keeps every event sent, for tests and tools that read what the game reported.
class RecordingAnalytics : public AnalyticsService {
 public:
  void SendCustomEvent(AnalyticsEvent event) override { events_.push_back(std::move(event)); }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // The events of one name, in the order sent.
  std::vector<AnalyticsEvent> Named(std::string_view name) const;

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace m3
