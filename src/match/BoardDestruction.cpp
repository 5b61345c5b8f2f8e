/*
 * Finds groups of pieces and destroys them in bulk: neighbours of a square, whole columns for a
 * double bomb, or the full board. The removal itself is left to each Item, which runs its own
 * routine, so these calls return before the pieces are gone. IsAllDestoyFinished tells the cascade
 * when it may drop pieces into the gaps. Routines and effects run on the host and its world.
 */
#include <algorithm>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace m3 {

namespace {

constexpr double kEffectSeconds = 1;
constexpr float kVerticalTurn = 90;
constexpr double kSweepStepSeconds = 0.3;

// Searches the world's objects, not the cells, so it also finds pieces that have already let go of
// their cell.
std::vector<Item*> TaggedItems(const World& world) {
  std::vector<Item*> pieces;
  for (GameObject* object : world.FindGameObjectsWithTag("Item")) {
    if (auto* piece = object->GetComponent<Item>()) pieces.push_back(piece);
  }
  return pieces;
}

Item* PieceAt(const Square* cell) {
  return cell ? cell->item.get() : nullptr;
}

// Every piece of the column, of any kind.
void DestroyColumn(const MatchState& level, int col) {
  // DestroyItem returns at once for a piece already being destroyed, so a column may be hit again.
  for (Item* piece : level.GetColumn(col))
    if (piece) piece->DestroyItem(true, "", true);
}

}  // namespace

// Gives nine entries, row by row from the top left, with the square's own piece at index 4. An
// entry is null where there is no piece, so callers must test each one.
std::vector<Item*> MatchState::GetItemsAround(const Square& square) const {
  std::vector<Item*> pieces;
  for (int row = square.row - 1; row <= square.row + 1; ++row)
    for (int col = square.col - 1; col <= square.col + 1; ++col)
      pieces.push_back(PieceAt(GetSquare(col, row, true)));
  return pieces;
}

std::vector<Item*> MatchState::GetItemsCross(const Square& square,
                                             const std::vector<Item*>& exceptList,
                                             int COLOR) const {
  const int col = square.col;
  const int row = square.row;
  std::vector<Item*> pieces;
  for (const Square* cell : {GetSquare(col - 1, row, true), GetSquare(col + 1, row, true),
                             GetSquare(col, row - 1, true), GetSquare(col, row + 1, true)}) {
    Item* piece = PieceAt(cell);
    if (std::find(exceptList.begin(), exceptList.end(), piece) != exceptList.end()) continue;
    // -1 stands for any colour and keeps null entries for empty neighbours; a given colour leaves
    // them out.
    if (COLOR == -1) {
      pieces.push_back(piece);
    } else if (piece && piece->COLOR == COLOR) {
      pieces.push_back(piece);
    }
  }
  return pieces;
}

void MatchState::StrippedShow(const GameObject& obj, bool horrizontal) {
  World& world = host->world();
  world.Destroy(
      world.Instantiate(stripesEffect, obj.transform().position(), horrizontal ? 0 : kVerticalTurn),
      kEffectSeconds);
}

void MatchState::StrippedFire(const GameObject& obj) {
  World& world = host->world();
  world.Destroy(world.Instantiate(FireEffect, obj.transform().position()), kEffectSeconds);
}

// The two sweeps run side by side. The forward one takes `col` itself and the other starts at col
// - 1, so no column is swept twice.
void MatchState::DestroyDoubleBomb(int col) {
  host->StartRoutine(DestroyDoubleBombCor(col));
  host->StartRoutine(DestroyDoubleBombCorBack(col));
}

// Of the two sweeps exactly one starts the cascade: the forward one when it is the longer.
Routine MatchState::DestroyDoubleBombCor(int col) {
  for (int c = col; c < maxCols; ++c) {
    DestroyColumn(*this, c);
    co_await WaitForSeconds(kSweepStepSeconds);
  }
  // With nine columns and col 4, the forward sweep clears five columns and the other four; 4 >= 4
  // holds, so the search starts here, after the last column's wait.
  if (maxCols - col - 1 >= col) FindMatches();
}

Routine MatchState::DestroyDoubleBombCorBack(int col) {
  for (int c = col - 1; c >= 0; --c) {
    DestroyColumn(*this, c);
    co_await WaitForSeconds(kSweepStepSeconds);
  }
  // The exact opposite of the forward test: with nine columns and col 5, 3 < 5 holds and this
  // sweep, five columns long, starts the search.
  if (maxCols - col - 1 < col) FindMatches();
}

std::vector<Item*> MatchState::GetAllExtraItems() const {
  std::vector<Item*> pieces;
  for (Item* piece : TaggedItems(host->world()))
    if (piece->currentType != ItemsTypes::NONE) pieces.push_back(piece);
  return pieces;
}

// Ingredients stay on the board. SmoothDestroy only fades a piece, while DestroyItem still sets
// off special pieces, though without a score popup.
void MatchState::DestroyItems(bool withoutEffects) {
  for (Item* piece : TaggedItems(host->world())) {
    if (piece->currentType == ItemsTypes::INGREDIENT) continue;
    if (withoutEffects) {
      piece->SmoothDestroy();
    } else {
      piece->DestroyItem(false, "", false);
    }
  }
}

bool MatchState::IsAllDestoyFinished() const {
  for (GameObject* object : host->world().FindGameObjectsWithTag("Item")) {
    const Item* piece = object->GetComponent<Item>();
    // A piece being destroyed holds the answer back until its animation ends; so does a tagged
    // object without an Item.
    if (!piece || (piece->destroying && !piece->animationFinished)) return false;
  }
  return true;
}

}  // namespace m3
