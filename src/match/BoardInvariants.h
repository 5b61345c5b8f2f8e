#pragma once

#include <string>
#include <vector>

namespace m3 {

struct MatchState;

// The rules a settled board keeps while input is free: no line of three, at most one piece per
// cell, piece and cell links that agree, no piece outside a cell, no piece in a cell that takes
// none. Each broken rule as one line of text; none when all hold. Lines are counted on their own
// here, not through the match engine under test.
std::vector<std::string> CheckBoardInvariants(const MatchState& level);

}  // namespace m3
