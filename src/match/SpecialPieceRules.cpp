/*
 * Marks the piece that is to become special by setting its nextType: a package for crossing lines,
 * a striped piece or a bomb for a long group in a cascade. Both rules work through
 * lastDraggedItem.
 */
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace m3 {

void MatchState::GiveCrossingPackage() {
  if (CheckExtraPackage(GetMatches(FindSeparating::HORIZONTAL, 3)) && lastDraggedItem)
    lastDraggedItem->nextType = ItemsTypes::PACKAGE;
}

void MatchState::ChooseCascadeSpecialPiece(const ItemGroup& group) {
  const int size = static_cast<int>(group.size());
  // A piece already recorded wins. The piece chosen below is recorded too, so later groups stop
  // here while it stays set.
  if (lastDraggedItem || size < 4) return;
  Random& random = host->world().random();
  Item* chosen = group[static_cast<size_t>(random.Range(0, size))].get();
  if (!chosen) return;
  lastDraggedItem = chosen;
  if (size == 4) {
    chosen->nextType =
        random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
  } else {
    chosen->nextType = ItemsTypes::BOMB;
  }
}

}  // namespace m3
