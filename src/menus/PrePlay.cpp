/*
 * Chooses which goal panels the popup shows and dresses the ingredient panel's two icons.
 * InitTargets first puts panels and icons back to a fixed start, then lets the level's remaining
 * counts and blocks decide. Blocks and ingredients can show together; the score panel appears when
 * neither is left.
 */
#include "menus/PrePlay.h"

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "play/GoalIcons.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

constexpr float kFirstIconX = -74.37f;
constexpr float kSecondIconX = 50.1f;

}  // namespace

void PrePlay::InitTargets() {
  LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  GameObject* icon1 = ingrObject ? ingrObject->FindChild(kIngredientIcon1) : nullptr;
  GameObject* icon2 = ingrObject ? ingrObject->FindChild(kIngredientIcon2) : nullptr;
  SetShown(blocksObject, false);
  SetShown(ingrObject, false);
  SetShown(scoreTargetObject, false);
  // Undoes what an earlier showing left on the icons before CentreSingleGoal arranges them again.
  for (auto [icon, x] : {std::pair{icon1, kFirstIconX}, std::pair{icon2, kSecondIconX}}) {
    if (!icon) continue;
    icon->SetActive(true);
    SetLocalX(icon, x);
  }

  // A reference, so the tests further down read the level's counts as they stand after merging.
  auto& counts = level->ingrCountTarget;
  if (counts[0] > 0 || counts[1] > 0) {
    SetShown(blocksObject, false);
    SetShown(ingrObject, true);
    // An index past the end of the list gives no sprite instead of reading beyond it.
    const auto sprite = [level](size_t index) {
      return index < level->ingrediendSprites.size() ? level->ingrediendSprites[index] : nullptr;
    };
    if (level->target == Target::INGREDIENT) {
      MergeEqualGoals(counts, level->ingrTarget);
      SetIconSprite(icon1, sprite(static_cast<size_t>(level->ingrTarget[0])));
      SetIconSprite(icon2, sprite(static_cast<size_t>(level->ingrTarget[1])));
    } else if (level->target == Target::COLLECT) {
      MergeEqualGoals(counts, level->collectItems);
      // Pictures for collected items start two entries into the shared list: item 0 takes entry 2,
      // item 3 entry 5.
      SetIconSprite(icon1, sprite(static_cast<size_t>(level->collectItems[0]) + 2));
      SetIconSprite(icon2, sprite(static_cast<size_t>(level->collectItems[1]) + 2));
    }
    CentreSingleGoal(counts, icon1, icon2);
  }
  if (level->TargetBlocks() > 0) {
    SetShown(blocksObject, true);
  } else if (counts[0] == 0 && counts[1] == 0) {
    SetShown(ingrObject, false);
    SetShown(blocksObject, false);
    SetShown(scoreTargetObject, true);
  }
}

}  // namespace m3
