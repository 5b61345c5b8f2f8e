#include "board/Square.h"
#include "match/Item.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// Adds the cell's piece to the run when it belongs to it; false where the run stops.
bool JoinsRun(const Square& cell, int colour, PieceTable& run, bool onlyFalling) {
  Item* piece = cell.item.get();
  if (!piece || piece->destroying || piece->COLOR != colour || run.Contains(piece) ||
      piece->currentType == ItemsTypes::INGREDIENT) {
    return false;
  }
  // During a refill only the pieces it created count.
  if (onlyFalling && !piece->justCreatedItem) return false;
  run.Add(piece);
  return true;
}

}  // namespace

PieceTable& Square::FindMoreMatches(int spr_COLOR, PieceTable& countedSquares,
                                    FindSeparating separating) {
  const LevelManager& level = *LevelManager::THIS;
  if (!JoinsRun(*this, spr_COLOR, countedSquares, level.onlyFalling)) return countedSquares;
  if (separating == FindSeparating::NONE) return countedSquares;
  // The flood goes one way from this cell, then the other (up then down, left then right), and
  // stops at the first cell that does not join, as a recursive flood over the neighbours would.
  const bool vertical = separating == FindSeparating::VERTICAL;
  for (const int step : {-1, 1}) {
    for (int offset = step;; offset += step) {
      const Square* cell = vertical ? level.GetSquare(col, row + offset, false)
                                    : level.GetSquare(col + offset, row, false);
      if (!cell || !JoinsRun(*cell, spr_COLOR, countedSquares, level.onlyFalling)) break;
    }
  }
  return countedSquares;
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches) {
  Item* piece = item.get();
  if (!piece) return {};
  LevelManager& level = *LevelManager::THIS;
  PieceTable& visited = level.countedSquares;
  // The line being looked at: the controller's scratch table, so scans allocate nothing.
  PieceTable& line = level.lineSearch;
  line.Clear();
  // Pieces of runs too short to count are recorded too, so a board scan does not start from them.
  auto record = [&] {
    for (Item* found : line.pieces())
      visited.Add(found);
    if (line.size() < matches) line.Clear();
  };
  if (separating != FindSeparating::VERTICAL) {
    FindMoreMatches(piece->COLOR, line, FindSeparating::HORIZONTAL);
  }
  record();
  // A kept horizontal run already holds this piece, so the vertical flood adds nothing to it.
  if (separating != FindSeparating::HORIZONTAL) {
    FindMoreMatches(piece->COLOR, line, FindSeparating::VERTICAL);
  }
  record();
  return line.pieces();
}

const std::vector<ItemGroup>& LevelManager::GetMatches(FindSeparating separating, int matches) {
  newCombines.clear();
  countedSquares.Clear();
  for (int col = 0; col < maxCols; ++col) {
    for (int row = 0; row < maxRows; ++row) {
      Square* cell = GetSquare(col, row);
      if (!cell || countedSquares.Contains(cell->item.get())) continue;
      const std::vector<Item*> line = cell->FindMatchesAround(separating, matches);
      if (static_cast<int>(line.size()) >= matches)
        newCombines.emplace_back(line.begin(), line.end());
    }
  }
  return newCombines;
}

bool LevelManager::CheckExtraPackage(const std::vector<ItemGroup>& rowItems) {
  for (const ItemGroup& group : rowItems) {
    for (const Ref<Item>& piece : group) {
      Square* cell = piece ? piece->square.get() : nullptr;
      if (!cell || cell->FindMatchesAround(FindSeparating::VERTICAL, 3).size() < 3) continue;
      if (!lastDraggedItem) lastDraggedItem = piece;
      return true;
    }
  }
  return false;
}

int LevelManager::MatchesHere(const Item& moved, const Item& other, int matchesInThisItem,
                              int matchesInNeithborItem) {
  auto is = [](const Item& piece, ItemsTypes type) { return piece.currentType == type; };
  auto either = [&](ItemsTypes type) { return is(moved, type) || is(other, type); };
  if (is(moved, ItemsTypes::INGREDIENT) && is(other, ItemsTypes::INGREDIENT)) return 0;
  int matches = matchesInThisItem + matchesInNeithborItem;
  if (either(ItemsTypes::BOMB) && !either(ItemsTypes::INGREDIENT)) ++matches;
  if (!is(moved, ItemsTypes::NONE) && !is(other, ItemsTypes::NONE)) ++matches;
  return matches;
}

void LevelManager::ChooseSwapSpecialPiece(Item& moved, Item& other, int matchesInThisItem,
                                          int matchesInNeithborItem, bool horizontalSwap) {
  const int a = matchesInThisItem;
  const int b = matchesInNeithborItem;
  const bool thisItemHaveMatch = a > 3 && b < 4;
  const int matchesHere = MatchesHere(moved, other, a, b);

  lastDraggedItem = &moved;
  if (a == 4 || b == 4) {
    Item& striped = thisItemHaveMatch ? moved : other;
    lastDraggedItem = &striped;
    striped.nextType =
        horizontalSwap ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
  }
  if (matchesHere >= 5) {
    if (thisItemHaveMatch) {
      if (a >= 5) moved.nextType = ItemsTypes::BOMB;
    } else if (b >= 5) {
      lastDraggedItem = &other;
      other.nextType = ItemsTypes::BOMB;
    }
  }
}

void LevelManager::ChooseCascadeSpecialPiece() {
  if (CheckExtraPackage(GetMatches(FindSeparating::HORIZONTAL, 3))) {
    lastDraggedItem->nextType = ItemsTypes::PACKAGE;
  }
  Random& random = world().random();
  for (const ItemGroup& group : combinedItems) {
    if (lastDraggedItem) break;
    const int size = static_cast<int>(group.size());
    if (size < 4) continue;
    Item* chosen = group[static_cast<size_t>(random.Range(0, size))].get();
    if (!chosen) continue;
    lastDraggedItem = chosen;
    if (size == 4) {
      chosen->nextType =
          random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    } else {
      chosen->nextType = ItemsTypes::BOMB;
    }
  }
}

}  // namespace m3
