#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// match3-cli replay FILE [--assets DIR] [--log]: plays a recorded level headless and prints a JSON
// line with what it came to. 0 when that is what was recorded (or the recording has no result to
// compare with), 1 when it differs or the file cannot be replayed, 2 for a bad command line.
int RunReplay(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
              std::ostream& err);

}  // namespace m3
