/*
 * Filters the recorded events by exact name into a new list, empty when none match.
 */
#include "backend/headless/RecordingAnalytics.h"

namespace m3 {

std::vector<AnalyticsEvent> RecordingAnalytics::Named(std::string_view name) const {
  std::vector<AnalyticsEvent> named;
  for (const AnalyticsEvent& event : events_)
    if (event.name == name) named.push_back(event);
  return named;
}

}  // namespace m3
