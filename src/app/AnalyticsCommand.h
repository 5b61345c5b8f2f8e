#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli analytics FILE|FOLDER... [--json]`: reads analytics files (a folder stands for its
// analytics.N.jsonl files, oldest first, then analytics.jsonl) and prints a funnel per level:
// started, won, lost, mean attempts to a win, ads shown and rewards granted; as a table, or as
// JSON with --json. A file that cannot be read and a line that is not an event are named on
// `err` ("file: ..." and "file:line: ..."); the other lines still count. Returns 0 when every
// line read, 1 when some did not, 2 on a usage error.
int RunAnalytics(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace m3
