#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli play --level-file FILE [--seed N] [--board LAYOUT] [--swap C,R,DIR ...]
// [--random-moves N] [--check-invariants] [--dump]`: builds and fills the level headless
// (silently: no sound bank), lets the board slide in, lays the given pieces, plays the swaps as
// real drags and then the searched moves, each until the board settles, and prints the report as
// JSON to `out` (the format is in the README). `args` are the words after "play". Returns 0 on
// success, 1 when the level file cannot be read or is malformed (its problems go to `err` as
// "file:line: message") or the board never settles, 2 on a usage error.
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace m3
