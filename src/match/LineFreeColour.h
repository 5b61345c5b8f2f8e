#pragma once

namespace m3 {

struct BoardState;
class Item;
class Random;

// Whether `colour` in the piece's cell would complete a line of three with its neighbours
// (ingredients count as no colour).
bool LinesUp(const BoardState& board, const Item& piece, int colour);

// Another colour for the piece, drawn from those that line up with none of its neighbours, or
// from all the others when none fits.
int ColourWithoutLine(const BoardState& board, const Item& piece, Random& random);

}  // namespace m3
