#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli play --level-file FILE [--seed N] --dump`: builds the level headless, lets the
// board slide in and prints the board as JSON to `out` (the format is in the README). `args` are
// the words after "play". Returns 0 on success, 1 when the level file cannot be read or is
// malformed (its problems go to `err` as "file:line: message"), 2 on a usage error.
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace m3
