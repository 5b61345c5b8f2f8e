#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsService.h"

namespace m3 {

// One line of an analytics file read back (AnalyticsJsonLine writes them).
struct AnalyticsLine {
  AnalyticsEvent event;
  std::string session;
};

// Reads one line; false with `error` saying what is wrong (and at which character) when it is
// not a JSON object with a text "event". Keys and fields it does not know are kept or skipped.
bool ReadAnalyticsLine(std::string_view text, AnalyticsLine& line, std::string& error);

}  // namespace m3
