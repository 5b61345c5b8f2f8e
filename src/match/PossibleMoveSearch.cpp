#include "match/PossibleMoveSearch.h"

#include <array>
#include <cstddef>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

namespace {

struct Offset {
  int col;
  int row;
};

// The sides of a cell, in the order the neighbour pattern takes their pieces.
enum Side { kBelow, kAbove, kLeft, kRight };
constexpr std::array<Offset, 4> kSides = {{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};

// A three-piece pattern: the side the piece moving into the cell comes from, and the side of the
// pair already lined up beyond it (the neighbour there and the next one out). A pattern's guard
// is exactly that its three cells are on the board.
struct Pattern {
  Side moving;
  Side pair;
};
constexpr std::array<Pattern, 12> kPatterns = {{
    {kBelow, kLeft},
    {kAbove, kLeft},
    {kBelow, kRight},
    {kAbove, kRight},
    {kRight, kAbove},
    {kRight, kBelow},
    {kLeft, kAbove},
    {kLeft, kBelow},
    {kLeft, kRight},
    {kRight, kLeft},
    {kAbove, kBelow},
    {kBelow, kAbove},
}};
constexpr int kNeighbourPattern = static_cast<int>(kPatterns.size());
// A pattern reaches two cells from its own, which the snapshot's border spares every bounds test.
static_assert(BoardSnapshot::kBorder >= 2);

// The colours searched: as many as the sprites of a piece, every piece having the same.
int ColourCount(const World& world) {
  const GameObject* first = world.FindWithTag("Item");
  const Item* piece = first ? first->GetComponent<Item>() : nullptr;
  return piece ? static_cast<int>(piece->items.size()) : 0;
}

}  // namespace

Square* PossibleMoveSearch::GetSquare(int row, int col) const {
  return match_.GetSquare(col, row);
}

void PossibleMoveSearch::CheckSquare(const Square* square, int COLOR, bool moveThis) {
  if (!square) return;
  Item* piece = square->item.get();
  if (!piece || piece->COLOR != COLOR) return;
  if (moveThis && square->type == SquareTypes::WIREBLOCK) return;
  nextMoveItems.emplace_back(piece);
}

bool PossibleMoveSearch::FindMove() {
  nextMoveItems.clear();
  // Colours outside the searched range are never a move's: a candidate colour is always below
  // the best so far.
  const int colours = ColourCount(match_.host->world());
  board_.Take(match_);

  std::array<int, 4> sideSteps{};
  for (size_t side = 0; side < kSides.size(); ++side)
    sideSteps[side] = kSides[side].col + kSides[side].row * board_.stride();

  // A pattern at a cell can only be completed in one colour: the moving piece's, or for the
  // neighbour pattern the colour of three of the four neighbours. So a single pass over the
  // cells finds the first move of every colour, and the lowest colour's first move is the one
  // the search in colour order would find. Only a lower colour can beat the best so far.
  Move best;
  int32_t bestColour = colours;
  const auto at = [this](int index) -> const BoardSnapshot::Cell& {
    return board_[static_cast<size_t>(index)];
  };
  for (int col = 0; col < match_.maxCols && bestColour > 0; ++col) {
    for (int row = 0; row < match_.maxRows && bestColour > 0; ++row) {
      const int s = static_cast<int>(board_.Index(col, row));
      if (!at(s).swapTarget) continue;
      std::array<int32_t, 4> beside{};  // the neighbours' colours
      std::array<int32_t, 4> mover{};   // the same, where the neighbour may move
      std::array<int32_t, 4> pair{};    // the colour of a pair lined up on that side
      for (size_t side = 0; side < kSides.size(); ++side) {
        const BoardSnapshot::Cell& next = at(s + sideSteps[side]);
        beside[side] = next.colour;
        mover[side] = next.MovingColour();
        pair[side] = next.colour == at(s + 2 * sideSteps[side]).colour ? next.colour : kNoPiece;
      }
      for (int p = 0; p < kNeighbourPattern; ++p) {
        const Pattern& pattern = kPatterns[static_cast<size_t>(p)];
        const int32_t k = mover[pattern.moving];
        if (k < 0 || k >= bestColour || pair[pattern.pair] != k) continue;
        bestColour = k;
        best = {k, col, row, p};
      }
      const int32_t k = beside[kBelow] == beside[kAbove] ? beside[kBelow] : beside[kLeft];
      if (k < 0 || k >= bestColour) continue;
      const int v = (beside[kBelow] == k) + (beside[kAbove] == k);
      const int h = (beside[kLeft] == k) + (beside[kRight] == k);
      if (v + h != 3) continue;
      // Two in the column and one beside: the side piece moves in; else the vertical one does.
      const Side moving =
          h < v ? (beside[kLeft] == k ? kLeft : kRight) : (beside[kBelow] == k ? kBelow : kAbove);
      if (at(s + sideSteps[moving]).pieceWired) continue;
      bestColour = k;
      best = {k, col, row, kNeighbourPattern};
    }
  }
  if (bestColour == colours) return false;
  Collect(best);
  return true;
}

void PossibleMoveSearch::Collect(const Move& move) {
  const auto check = [&](Side side, int distance, bool moveThis) {
    const Offset step = kSides[side];
    CheckSquare(GetSquare(move.row + step.row * distance, move.col + step.col * distance),
                move.colour, moveThis);
  };
  if (move.pattern == kNeighbourPattern) {
    for (const Side side : {kBelow, kAbove, kLeft, kRight})
      check(side, 1, false);
    return;
  }
  const Pattern& pattern = kPatterns[static_cast<size_t>(move.pattern)];
  check(pattern.moving, 1, true);
  check(pattern.pair, 1, false);
  check(pattern.pair, 2, false);
}

}  // namespace m3
