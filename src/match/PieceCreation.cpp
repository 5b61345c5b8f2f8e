/*
 * Creates pieces from the match's template and ties each to its cell. The refill asks the board
 * which cells need a piece and runs the same creation for each, resting in place or raised to drop
 * in.
 */
#include <fmt/format.h>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "match/SquarePieces.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

Item* GenItem(MatchState& match, Square& square, bool falling) {
  if (square.IsNone()) return nullptr;
  World& world = square.world();
  GameObject* object = world.Instantiate(match.itemPrefab, {}, 0, square.gameObject().parent());
  Item* piece = object ? object->GetComponent<Item>() : nullptr;
  // Also reached when the template exists but carries no Item; the cell is then left as it was.
  if (!piece) {
    Log::Write(fmt::format("No piece template \"{}\"", match.itemPrefab));
    world.Destroy(object);
    return nullptr;
  }
  object->transform().SetLocalScale({0.6f, 0.6f, 0});
  piece->square = &square;
  piece->match = &match;
  Vector3 position = square.transform().position() + Vector3{0, 0, -0.2f};
  if (falling) {
    position.y += 3;
    piece->justCreatedItem = true;
  }
  object->transform().SetPosition(position);
  // Completes the two-way link: the piece already points to its cell.
  square.item = piece;
  return piece;
}

void MatchState::GenerateNewItems(bool falling) {
  for (Square* square : SquaresToFill(falling))
    GenItem(*this, *square, falling);
}

}  // namespace m3
