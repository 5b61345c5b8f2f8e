#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsService.h"

namespace m3 {

// One event as one line of JSON, without the line break:
//   {"event":NAME,"keys":{...},"level":N,"session":ID,"time":SECONDS}
// ("level" only when the event has one). Texts are escaped so any bytes give valid JSON; bytes
// that are not UTF-8 become U+FFFD.
std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::string_view session);

}  // namespace m3
