/*
 * Runs the level's boosts: which button is armed, when a boost is charged and what it does to a
 * tapped piece. Arming goes through ActivatedBoost(value), which locks the other buttons; the tap
 * handlers then act and call it again with null, which charges the boost and unlocks the bar.
 * SetPreBoosts is a separate path that turns random pieces special and charges each kind itself.
 */
#include <utility>

#include "board/Square.h"
#include "match/Item.h"
#include "match/ItemLookups.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/BoostAnimation.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr int kExtraMoves = 5;
constexpr int kExtraSeconds = 30;
// Over the pieces.
constexpr int kBoostEffectOrder = 4;

// The tally rises even when there is no InitScript to spend the boost from.
void Spend(BoostType type, int& boostsUsed) {
  if (InitScript::Instance) InitScript::Instance->SpendBoost(type);
  ++boostsUsed;
}

}  // namespace

// With nothing armed the empty icon answers, so callers can read a type without a test of their
// own.
BoostIcon* LevelManager::ActivatedBoost() const {
  return activatedBoost ? activatedBoost.get() : emptyBoostIcon.get();
}

BoostType LevelManager::ActivatedBoostType() const {
  const BoostIcon* boost = ActivatedBoost();
  return boost ? boost->type : BoostType::None;
}

// Null disarms, and charges the armed boost only while the state is Playing; in any other state
// clearing it costs nothing.
void LevelManager::ActivatedBoost(BoostIcon* value) {
  if (!value) {
    if (activatedBoost && GameStatus == GameState::Playing) Spend(activatedBoost->type, boostsUsed);
    UnLockBoosts();
  }
  // Has to be set before LockBoosts, which compares with it to leave the armed button unlocked.
  activatedBoost = value;
  if (value) LockBoosts();
  if (!activatedBoost) return;
  if (activatedBoost->type == BoostType::ExtraMoves ||
      activatedBoost->type == BoostType::ExtraTime) {
    // The limit type decides the amount, not the boost: either boost adds 5 on a moves level and
    // 30 otherwise. Neither needs a target, so the boost is disarmed at once.
    Limit += limitType == LIMIT::MOVES ? kExtraMoves : kExtraSeconds;
    ActivatedBoost(nullptr);
  }
}

void LevelManager::LockBoosts() {
  for (const Ref<BoostIcon>& boost : InGameBoosts)
    if (boost && boost != activatedBoost) boost->LockBoost();
}

void LevelManager::UnLockBoosts() {
  for (const Ref<BoostIcon>& boost : InGameBoosts)
    if (boost) boost->UnLockBoost();
}

void LevelManager::SetPreBoosts() {
  World& world = this->world();
  const auto turn = [&world](int count, auto kind) {
    for (Item* piece : GetRandomItems(world, count)) {
      piece->nextType = kind();
      piece->ChangeType();
    }
  };
  if (BoostPackage > 0) {
    // One charge covers the whole count: with a count of 3, three pieces are asked for and one
    // boost is spent.
    Spend(BoostType::Packages, boostsUsed);
    turn(BoostPackage, [] { return ItemsTypes::PACKAGE; });
    BoostPackage = 0;
  }
  if (BoostColorfullBomb > 0) {
    Spend(BoostType::Colorful_bomb, boostsUsed);
    turn(BoostColorfullBomb, [] { return ItemsTypes::BOMB; });
    BoostColorfullBomb = 0;
  }
  if (BoostStriped > 0) {
    Spend(BoostType::Stripes, boostsUsed);
    turn(BoostStriped, [&world] {
      return world.random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                             : ItemsTypes::HORIZONTAL_STRIPPED;
    });
    BoostStriped = 0;
  }
}

bool LevelManager::BoostTap(Item& piece) {
  // Kept in a local, since disarming below clears the type that the collider test still needs.
  const BoostType armed = ActivatedBoostType();
  const ItemsTypes kind = piece.currentType;
  const char* effect = nullptr;
  if (armed == BoostType::Bomb && kind != ItemsTypes::BOMB && kind != ItemsTypes::INGREDIENT) {
    SoundBase::Play(&SoundBase::boostBomb);
    effect = kBombBoostEffect;
  } else if (armed == BoostType::Random_color && kind != ItemsTypes::BOMB) {
    SoundBase::Play(&SoundBase::boostColorReplace);
    effect = kRandomColorBoostEffect;
  } else {
    return false;
  }
  DragBlocked(true);
  const Transform& at = piece.transform();
  if (GameObject* made = world().Instantiate(effect, at.position(), at.rotation())) {
    if (auto* renderer = made->GetComponent<SpriteRenderer>())
      renderer->sortingOrder = kBoostEffectOrder;
    if (auto* animation = made->GetComponent<BoostAnimation>()) animation->square = piece.square;
  }
  ActivatedBoost(nullptr);
  if (armed == BoostType::Bomb) ResetItemCollider();
  return true;
}

void LevelManager::HandTap(Item& piece) {
  // A wire block keeps its piece, and the hand stays armed: input stays free for another tap.
  if (!piece.square || piece.square->type == SquareTypes::WIREBLOCK) return;
  DragBlocked(true);
  piece.ResetDrag();
  EnableRocket(piece.square->col, piece.square->row, &piece);
  ActivatedBoost(nullptr);
  ResetItemCollider();
}

}  // namespace m3
