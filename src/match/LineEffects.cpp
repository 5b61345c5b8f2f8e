/*
 * Carries out the blasts of special pieces: a row, a column, the surroundings of a package, or all
 * pieces of one colour. Each method gathers the pieces it hits and calls DestroyItem on them, and
 * the line blasts then also hit obstacles.
 */
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// Colour bombs and ingredients withstand lines and blasts.
bool Withstands(const Item& piece) {
  return piece.currentType == ItemsTypes::BOMB || piece.currentType == ItemsTypes::INGREDIENT;
}

void DestroyAllHit(const std::vector<Item*>& pieces) {
  // The lists may hold null for empty cells.
  for (Item* piece : pieces)
    if (piece && !Withstands(*piece)) piece->DestroyItem(true);
}

enum class Line { Row, Column };
enum class Look { Stripe, Fire };

void FireLine(Item& striped, Line line, Look look) {
  MatchState* match = striped.match;
  if (!match || !striped.square) return;
  SoundBase::Play(&SoundBase::strippedExplosion);
  if (look == Look::Fire) {
    match->StrippedFire(striped.gameObject());
  } else {
    match->StrippedShow(striped.gameObject(), line == Line::Row);
  }
  // Copied before anything is destroyed, because the striped piece may be in its own line and
  // DestroyItem takes it out of its cell at once.
  const int row = striped.square->row;
  const int col = striped.square->col;
  DestroyAllHit(line == Line::Row ? match->GetRow(row) : match->GetColumn(col));
  for (Square* cell : line == Line::Row ? match->GetRowSquaresObstacles(row)
                                        : match->GetColumnSquaresObstacles(col))
    cell->DestroyBlock();
}

}  // namespace

void Item::DestroyHorizontal() {
  FireLine(*this, Line::Row, Look::Stripe);
}

void Item::DestroyVertical() {
  FireLine(*this, Line::Column, Look::Stripe);
}

void Item::DestroyHorizontalRocket() {
  FireLine(*this, Line::Row, Look::Fire);
}

void Item::DestroyPackage() {
  SoundBase::Play(&SoundBase::destroyPackage);
  if (match && square) DestroyAllHit(match->GetItemsAround(*square));
  SoundBase::Play(&SoundBase::explosion);
  // Its own destruction must not explode it again, nor may the type watch turn it back first.
  currentType = ItemsTypes::NONE;
  debugType = ItemsTypes::NONE;
  DestroyItem(true);
}

void Item::DestroyColor(int p) {
  SoundBase::Play(&SoundBase::colorBombExpl);
  for (GameObject* object : world().FindGameObjectsWithTag("Item")) {
    Item* piece = object->GetComponent<Item>();
    // Colour alone decides here, without Withstands. An ordinary p such as 3 still spares bombs at
    // 555 and ingredients from 1000 up.
    if (piece && piece->COLOR == p) piece->DestroyItem(true, "", true);
  }
}

}  // namespace m3
