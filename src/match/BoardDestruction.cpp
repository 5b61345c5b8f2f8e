#include <algorithm>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

constexpr double kEffectSeconds = 1;
constexpr float kVerticalTurn = 90;
constexpr double kSweepStepSeconds = 0.3;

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
void DestroyColumn(const LevelManager& level, int col) {
  for (Item* piece : level.GetColumn(col))
    if (piece) piece->DestroyItem(true, "", true);
}

}  // namespace

std::vector<Item*> LevelManager::GetItemsAround(const Square& square) const {
  std::vector<Item*> pieces;
  for (int row = square.row - 1; row <= square.row + 1; ++row)
    for (int col = square.col - 1; col <= square.col + 1; ++col)
      pieces.push_back(PieceAt(GetSquare(col, row, true)));
  return pieces;
}

std::vector<Item*> LevelManager::GetItemsCross(const Square& square,
                                               const std::vector<Item*>& exceptList,
                                               int COLOR) const {
  const int col = square.col;
  const int row = square.row;
  std::vector<Item*> pieces;
  for (const Square* cell : {GetSquare(col - 1, row, true), GetSquare(col + 1, row, true),
                             GetSquare(col, row - 1, true), GetSquare(col, row + 1, true)}) {
    Item* piece = PieceAt(cell);
    if (std::find(exceptList.begin(), exceptList.end(), piece) != exceptList.end()) continue;
    if (COLOR == -1) {
      pieces.push_back(piece);
    } else if (piece && piece->COLOR == COLOR) {
      pieces.push_back(piece);
    }
  }
  return pieces;
}

void LevelManager::StrippedShow(const GameObject& obj, bool horrizontal) {
  world().Destroy(world().Instantiate(stripesEffect, obj.transform().position(),
                                      horrizontal ? 0 : kVerticalTurn),
                  kEffectSeconds);
}

void LevelManager::StrippedFire(const GameObject& obj) {
  world().Destroy(world().Instantiate(FireEffect, obj.transform().position()), kEffectSeconds);
}

void LevelManager::DestroyDoubleBomb(int col) {
  StartRoutine(DestroyDoubleBombCor(col));
  StartRoutine(DestroyDoubleBombCorBack(col));
}

// Of the two sweeps exactly one starts the cascade: the forward one when it is the longer.
Routine LevelManager::DestroyDoubleBombCor(int col) {
  for (int c = col; c < maxCols; ++c) {
    DestroyColumn(*this, c);
    co_await WaitForSeconds(kSweepStepSeconds);
  }
  if (maxCols - col - 1 >= col) FindMatches();
}

Routine LevelManager::DestroyDoubleBombCorBack(int col) {
  for (int c = col - 1; c >= 0; --c) {
    DestroyColumn(*this, c);
    co_await WaitForSeconds(kSweepStepSeconds);
  }
  if (maxCols - col - 1 < col) FindMatches();
}

std::vector<Item*> LevelManager::GetAllExtraItems() const {
  std::vector<Item*> pieces;
  for (Item* piece : TaggedItems(world()))
    if (piece->currentType != ItemsTypes::NONE) pieces.push_back(piece);
  return pieces;
}

void LevelManager::DestroyItems(bool withoutEffects) {
  for (Item* piece : TaggedItems(world())) {
    if (piece->currentType == ItemsTypes::INGREDIENT) continue;
    if (withoutEffects) {
      piece->SmoothDestroy();
    } else {
      piece->DestroyItem(false, "", false);
    }
  }
}

bool LevelManager::IsAllDestoyFinished() const {
  for (GameObject* object : world().FindGameObjectsWithTag("Item")) {
    const Item* piece = object->GetComponent<Item>();
    if (!piece || (piece->destroying && !piece->animationFinished)) return false;
  }
  return true;
}

}  // namespace m3
