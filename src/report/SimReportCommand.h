#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli sim-report DIR [DIR...]`: reads each folder's sim.json (and timing.json when it is
// there), one sim per folder, and writes the first folder's report.html showing them side by
// side. A file missing or malformed is named on `err` and nothing is written. Returns 0 when
// the report is written, 1 when a file stops it, 2 on a usage error.
int RunSimReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace m3
