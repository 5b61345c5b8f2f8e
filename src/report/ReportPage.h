#pragma once

#include <string>

#include "report/ReportData.h"

namespace m3 {

// The whole report as one page that needs nothing beside it: its style inline, its charts
// inline SVG, no script and nothing fetched.
std::string ReportHtml(const ReportData& data);

}  // namespace m3
