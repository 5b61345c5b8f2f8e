/*
 * Looks pieces up for the match, either cell by cell through the grid or by tag through the whole
 * world. The tag search ignores cells, so it also finds pieces that belong to none. SetTypeByColor
 * uses it to start a change of kind on every piece of one colour.
 */
#include "match/ItemLookups.h"

#include <algorithm>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace m3 {

namespace {

constexpr const char* kItemTag = "Item";

std::vector<Item*> TaggedItems(const World& world) {
  std::vector<Item*> pieces;
  for (GameObject* object : world.FindGameObjectsWithTag(kItemTag)) {
    if (auto* piece = object->GetComponent<Item>()) pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace

Vector2 MatchState::GetPosition(const Item& item) const {
  // A piece without a cell reports the zero vector, which callers cannot tell from a real position
  // there.
  return item.square ? GetPosition(*item.square) : Vector2{};
}

std::vector<Item*> MatchState::GetItems() const {
  std::vector<Item*> pieces;
  for (int row = 0; row < maxRows; ++row) {
    for (int col = 0; col < maxCols; ++col) {
      // An empty cell still adds its null entry, so callers must test each pointer.
      if (const Square* square = GetSquare(col, row)) pieces.push_back(square->item.get());
    }
  }
  return pieces;
}

std::vector<Item*> GetRandomItems(World& world, int count) {
  std::vector<Item*> eligible;
  for (Item* piece : TaggedItems(world)) {
    if (piece->currentType == ItemsTypes::NONE && piece->nextType == ItemsTypes::NONE)
      eligible.push_back(piece);
  }
  std::vector<Item*> chosen;
  while (static_cast<int>(chosen.size()) < count && !eligible.empty()) {
    const auto at = static_cast<size_t>(world.random().Range(0, static_cast<int>(eligible.size())));
    chosen.push_back(eligible[at]);
    // Removing the chosen piece keeps the result distinct. With three eligible pieces and a count
    // of 5, the loop ends after three.
    eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return chosen;
}

std::vector<Item*> MatchState::GetIngredients(int i) const {
  // A slot outside ingrTarget gives an empty list.
  if (i < 0 || i >= static_cast<int>(ingrTarget.size())) return {};
  const int32_t colour =
      kIngredientColorBase + static_cast<int32_t>(ingrTarget[static_cast<size_t>(i)]);
  std::vector<Item*> pieces;
  for (Item* piece : TaggedItems(host->world())) {
    if (piece->currentType == ItemsTypes::INGREDIENT && piece->COLOR == colour)
      pieces.push_back(piece);
  }
  return pieces;
}

void MatchState::SetTypeByColor(int p, ItemsTypes nextType) {
  const bool striped =
      nextType == ItemsTypes::VERTICAL_STRIPPED || nextType == ItemsTypes::HORIZONTAL_STRIPPED;
  for (Item* piece : TaggedItems(host->world())) {
    if (piece->COLOR != p) continue;
    // nextType has to be set before ChangeType, whose routine reads it.
    piece->nextType = nextType;
    if (striped) {
      // Either striped kind asks for stripes in general; each piece draws its own direction.
      piece->nextType = host->world().random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                                : ItemsTypes::HORIZONTAL_STRIPPED;
    }
    piece->ChangeType();
    if (nextType == ItemsTypes::NONE) destroyAnyway.push_back(piece);
  }
}

}  // namespace m3
