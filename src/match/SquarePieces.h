#pragma once

#include <vector>

#include "match/FindSeparating.h"
#include "match/PieceTable.h"

namespace m3 {

class Item;
class Square;
struct MatchState;

// What the match engine does with one cell's piece.

// A new piece of match's template in the cell, 3 units above it when falling; none for a NONE
// cell.
Item* GenItem(MatchState& match, Square& square, bool falling);

// Adds the cell's piece and, along `separating`, the run of colour spr_COLOR through it to
// countedSquares.
PieceTable& FindMoreMatches(const MatchState& match, Square& square, int spr_COLOR,
                            PieceTable& countedSquares, FindSeparating separating);
// The line of at least `matches` pieces through the cell, its row's before its column's, or
// none; every piece looked at is recorded in match's countedSquares.
std::vector<Item*> FindMatchesAround(MatchState& match, Square& square, FindSeparating separating,
                                     int matches);

// Moves the cell's piece one cell down (over NONE cells) when the cell below takes it; whether it
// moved.
bool FallOut(Square& square);

}  // namespace m3
