#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli check PATH...`: reads each level file (a folder stands for its *.txt files, in level
// order) as the game does (ReadLevelFile) and prints its problems as "file:line: message", at most
// kMostProblemsShown per file and then a count of the rest, then a summary line. Problems and the
// summary go to `out`, files that cannot be read to `err`. Returns 0 when every file is good, 1
// when one is malformed (too large included) or unreadable, 2 when no path is given.
int RunLevelCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace m3
