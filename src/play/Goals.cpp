/*
 * Carries the level's goals from their panels to the win check. InitTargets chooses panels and
 * icons from the counts, CheckCollectedTarget sends off a flying copy for each goal an object
 * serves, and StartAnimateIngredient lowers the count when the copy lands and then calls
 * CheckWinLose. The arrays of counts and kinds share one index, with slot 0 shown by icon 1.
 * IsGoalComplete and IsGoalUnmet read those same counts, so a piece still in flight has not been
 * counted.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/BossIdentity.h"
#include "battle/NormalPlayerProperties.h"
#include "board/Square.h"
#include "match/Item.h"
#include "match/PieceFlight.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "play/GoalIcons.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

const Vector2 kCollectPanelAnchor{-100, -70};

// Two goals sit side by side; an icon a one-goal level centred goes back opposite the other.
void RestoreIconPair(GameObject* icon1, GameObject* icon2) {
  if (!icon1 || !icon2) return;
  // Both positions are read before either is changed. With icon 1 at 0 and icon 2 at 60, icon 1
  // goes to -60; a pair that already stands apart is left alone.
  const float x1 = icon1->transform().localPosition().x;
  const float x2 = icon2->transform().localPosition().x;
  if (x1 == 0) SetLocalX(icon1, -x2);
  if (x2 == 0) SetLocalX(icon2, -x1);
}

// The sprite a goal piece of slot i flies as; none when the piece is not of that goal.
SpriteRef GoalPieceSprite(const LevelManager& level, const Item& piece, size_t slot) {
  // Goal values run one above piece colours, so a goal value of 3 matches colour 2. Only pieces of
  // type NONE pass this test.
  if (piece.currentType == ItemsTypes::NONE &&
      static_cast<int32_t>(level.collectItems[slot]) == piece.COLOR + 1) {
    // A negative colour becomes a huge index here and fails the size test, so it gives no sprite.
    const auto colour = static_cast<size_t>(piece.COLOR);
    return colour < piece.items.size() ? piece.items[colour] : nullptr;
  }
  // The ingredient's own sprite: our piece shows it itself, not on a child.
  if (piece.currentType == ItemsTypes::INGREDIENT &&
      piece.COLOR == static_cast<int32_t>(level.ingrTarget[slot]) + kIngredientColorBase)
    return piece.sprRenderer ? piece.sprRenderer->sprite : nullptr;
  return nullptr;
}

}  // namespace

void LevelManager::InitTargets() {
  GameObject* icon1 = ingrObject ? ingrObject->FindChild(kIngredientIcon1) : nullptr;
  GameObject* icon2 = ingrObject ? ingrObject->FindChild(kIngredientIcon2) : nullptr;
  SetShown(blocksObject, false);
  SetShown(ingrObject, false);
  SetShown(scoreTargetObject, false);
  // Undoes what CentreSingleGoal may have done for an earlier level, when it hid one icon and
  // moved the other.
  if (icon1) icon1->SetActive(true);
  if (icon2) icon2->SetActive(true);
  RestoreIconPair(icon1, icon2);
  // A level without pieces to collect has no goal pieces, whatever the last level had.
  collectName1.clear();
  collectName2.clear();

  auto& counts = ingrCountTarget;
  if (counts[0] > 0 || counts[1] > 0) {
    SetShown(blocksObject, false);
    SetShown(ingrObject, true);
    // An index past the end of the list gives no sprite instead of reading outside it.
    const auto icon = [this](size_t index) {
      return index < ingrediendSprites.size() ? ingrediendSprites[index] : nullptr;
    };
    if (target == Target::COLLECT) {
      // Merging comes before the icons are set: equal goals of 10 and 5 become one of 15, and
      // CentreSingleGoal then hides the second icon.
      MergeEqualGoals(counts, collectItems);
      SetIconSprite(icon1, icon(static_cast<size_t>(collectItems[0]) + 2));
      SetIconSprite(icon2, icon(static_cast<size_t>(collectItems[1]) + 2));
      for (const char* arrow : {kChildPath<kIngredientIcon1, kIngredientArrow1>,
                                kChildPath<kIngredientIcon2, kIngredientArrow2>}) {
        if (GameObject* found = ingrObject ? ingrObject->FindChild(arrow) : nullptr)
          found->SetActive(false);
      }
      if (auto* panel = ingrObject ? ingrObject->GetComponent<RectTransform>() : nullptr)
        panel->SetAnchoredPosition(kCollectPanelAnchor);
    } else if (target == Target::INGREDIENT) {
      MergeEqualGoals(counts, ingrTarget);
      SetIconSprite(icon1, icon(static_cast<size_t>(ingrTarget[0])));
      SetIconSprite(icon2, icon(static_cast<size_t>(ingrTarget[1])));
    }
    if (target == Target::COLLECT || target == Target::INGREDIENT) {
      // Read back after the icons are set, so the names are those of the sprites really shown.
      collectName1 = IconSpriteName(icon1);
      collectName2 = IconSpriteName(icon2);
    }
    CentreSingleGoal(counts, icon1, icon2);
  }

  // The blocks panel can stand beside the collect panel. The score panel shows only when there are
  // neither blocks nor pieces to collect.
  if (TargetBlocks() >= 1) {
    SetShown(blocksObject, true);
  } else if (counts[0] == 0 && counts[1] == 0) {
    SetShown(ingrObject, false);
    SetShown(blocksObject, false);
    SetShown(scoreTargetObject, true);
  }
}

void LevelManager::CheckCollectedTarget(GameObject& obj) {
  const Item* piece = obj.GetComponent<Item>();
  for (size_t slot = 0; slot < 2; ++slot) {
    // The count is only read here. It drops on landing, so more copies can be in the air than the
    // goal still needs.
    if (ingrCountTarget[slot] <= 0 || !piece) continue;
    const SpriteRef sprite = GoalPieceSprite(*this, *piece, slot);
    if (!sprite) continue;
    GameObject& flying = CreateFlyingCopy(world(), "GoalFlight", obj.transform().position(), sprite,
                                          kFlyingPieceScale);
    StartRoutine(StartAnimateIngredient(&flying, static_cast<int>(slot)));
  }

  if (TargetBlocks() > 0 && obj.GetComponent<Square>()) {
    const auto* layer = obj.GetComponent<SpriteRenderer>();
    GameObject& flying = CreateFlyingCopy(world(), "GoalFlight", obj.transform().position(),
                                          layer ? layer->sprite : nullptr, 1);
    StartRoutine(StartAnimateIngredient(&flying, 0));
  }
}

// The arguments are held by value because the routine goes on after its caller has returned. The
// flying object is tested again after each wait, as it may be gone by then.
Routine LevelManager::StartAnimateIngredient(Ref<GameObject> flying, int i) {
  FlightCount count(flightsUnderWay);
  const auto slot = static_cast<size_t>(i);
  const Ref<NormalPlayerProperties> character = i == 1 ? p2Properties : p1Properties;
  GameObject* destination = nullptr;
  // Blocks come first, then the boss, and only then the character that belongs to the slot.
  if (TargetBlocks() > 0)
    destination = blocksObject.get();
  else if (isBossLevel)
    destination = currentBossIdentity ? currentBossIdentity->HitPos.get() : nullptr;
  else if (character)
    destination = character->Mouth.get();

  if (flying) {
    const Vector3 from = flying->transform().position();
    // Without a destination the piece hops where it is.
    const PieceFlight flight(from, destination ? destination->transform().position() : from,
                             world().random());
    if (auto* renderer = flying->GetComponent<SpriteRenderer>())
      renderer->sortingOrder = kFlyingPieceOrder;
    const double startTime = world().time().time;
    for (bool underWay = true; underWay && flying;) {
      underWay = flight.Step(*flying, world().time().time - startTime, world().time().deltaTime);
      co_await NextFixedStep();
    }
  }

  // The goal counts the piece on arrival, so the win check waits for the flights.
  count.Land();
  // The test stops surplus copies from taking the count below zero: with 1 left and 3 in flight,
  // the last two change nothing.
  if (ingrCountTarget[slot] > 0) --ingrCountTarget[slot];
  world().Destroy(flying.get());
  if (isBossLevel) {
    BossMovement();
  } else {
    if (i == 1)
      CharacterMovement2();
    else
      CharacterMovement1();
    if (character && character->Mouth)
      if (GameObject* hit = GetHitEffectFromPool())
        hit->transform().SetPosition(character->Mouth->transform().position());
  }
  // The state may have changed during the flight; a piece that lands outside Playing still lowers
  // the count but starts no win check.
  if (gameStatus() == GameState::Playing) CheckWinLose();
}

// Both slots have to be used up: counts of 0 and 2 leave the goal open.
bool LevelManager::IsGoalComplete() const {
  switch (target) {
    case Target::BLOCKS:
      return TargetBlocks() <= 0;
    case Target::COLLECT:
    case Target::INGREDIENT:
      return ingrCountTarget[0] <= 0 && ingrCountTarget[1] <= 0;
    default:
      return true;  // a score goal asks nothing beyond the first threshold
  }
}

// The exact opposite of IsGoalComplete for each target, so a new kind of goal has to be added to
// both.
bool LevelManager::IsGoalUnmet() const {
  switch (target) {
    case Target::BLOCKS:
      return TargetBlocks() > 0;
    case Target::COLLECT:
    case Target::INGREDIENT:
      return ingrCountTarget[0] > 0 || ingrCountTarget[1] > 0;
    default:
      return false;
  }
}

}  // namespace m3
