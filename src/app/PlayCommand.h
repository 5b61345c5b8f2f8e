#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// `match3-cli play (--level N | --level-file FILE) [--data-dir DIR] [--assets DIR] [--log]
// [--seed N] [--board LAYOUT] [--swap C,R,DIR ...] [--random-moves N] [--until end]
// [--check-invariants] [--dump]`: builds and fills the level headless (silently: no sound bank),
// lets the board slide in, lays the given pieces, plays the swaps as real drags and then the
// searched moves, each until the board settles; with --until end it plays on until the level is
// won or lost and waits for the result. Prints the report as JSON to `out` (the format is in the
// README). `args` are the words after "play"; `argv0` finds the shipped assets next to the
// program. Returns 0 on success, 1 when the level cannot be read or is malformed (its problems go
// to `err` as "file:line: message"), when the board never settles or the level never reaches its
// result, 2 on a usage error.
int RunPlay(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
            std::ostream& err);

}  // namespace m3
