/*
 * Carries out the combined effects of two special pieces: a colour bomb with its partner, a
 * striped piece with a package, and two packages. Each method expects its arguments in a fixed
 * order and returns without effect when the types do not fit, so the caller tries both orders. The
 * effects go through the match or through the pieces' own destroy methods.
 */
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"

namespace m3 {

namespace {

bool Is(const Item& piece, ItemsTypes type) {
  return piece.currentType == type;
}

bool Striped(const Item& piece) {
  return Is(piece, ItemsTypes::VERTICAL_STRIPPED) || Is(piece, ItemsTypes::HORIZONTAL_STRIPPED);
}

}  // namespace

// item1 has to be the bomb; item2's type picks the effect and its colour the target. The bomb
// itself is destroyed last, whichever effect ran.
void Item::CheckChocoBomb(Item* item1, Item* item2) {
  if (!match || !item1 || !item2) return;
  if (Is(*item1, ItemsTypes::INGREDIENT) || Is(*item2, ItemsTypes::INGREDIENT)) return;
  if (!Is(*item1, ItemsTypes::BOMB)) return;
  switch (item2->currentType) {
    case ItemsTypes::NONE:
      DestroyColor(item2->COLOR);
      break;
    case ItemsTypes::VERTICAL_STRIPPED:
    case ItemsTypes::HORIZONTAL_STRIPPED:
    case ItemsTypes::PACKAGE:
      match->SetTypeByColor(item2->COLOR, item2->currentType);
      break;
    case ItemsTypes::BOMB:
      // The column comes from the piece this method is called on, not from item1 or item2.
      if (square) match->DestroyDoubleBomb(square->col);
      break;
    case ItemsTypes::INGREDIENT:
      break;
  }
  item1->DestroyItem(false);
}

void Item::CheckPackageAndStripped(Item* item1, Item* item2) {
  if (!match || !item1 || !item2 || !item2->square) return;
  if (!Striped(*item1) || !Is(*item2, ItemsTypes::PACKAGE)) return;
  int count = 0;
  for (Item* piece : match->GetItemsAround(*item2->square)) {
    if (!piece) continue;
    // Written directly: the package's blast fires each of them at once.
    piece->currentType =
        count % 2 == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    // Empty places are not counted, so the types alternate strictly over the pieces present:
    // vertical, horizontal, vertical.
    ++count;
  }
  item2->DestroyPackage();
}

void Item::CheckPackageAndPackage(Item* item1, Item* item2) {
  if (!match || !item1 || !item2 || !item2->square) return;
  if (!Is(*item1, ItemsTypes::PACKAGE) || !Is(*item2, ItemsTypes::PACKAGE)) return;
  // The whole area is gathered before anything is destroyed, so the destruction cannot change what
  // is being gathered.
  std::vector<Item*> block;
  for (const Item* around : match->GetItemsAround(*item2->square)) {
    if (!around || !around->square) continue;
    for (Item* piece : match->GetItemsAround(*around->square))
      block.push_back(piece);
  }
  for (Item* piece : block) {
    if (piece && !Is(*piece, ItemsTypes::BOMB) && !Is(*piece, ItemsTypes::INGREDIENT))
      piece->DestroyItem(true);
  }
  item1->DestroyPackage();
  item2->DestroyPackage();
}

}  // namespace m3
