/*
 * Fills the offer to continue from the current level at each showing. OnEnable takes the cost and
 * sets the price and buy button, then ShowGoalMarks compares the level's score and remaining
 * targets with its goals. Without a level everything stays as it was.
 */
#include "menus/PreFailed.h"

#include <fmt/format.h>

#include <string>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// Each row has two objects of which one is active, so both are set on every call. Row 1 achieved
// activates "Banner/Targets/TargetCheck1" and hides "Banner/Targets/TargetUnCheck1".
void ShowMark(GameObject& offer, int row, bool achieved) {
  const auto path = [](const char* prefix, int number) {
    return fmt::format("{}/{}/{}{}", kFailedBanner, kFailedTargets, prefix, number);
  };
  if (GameObject* check = offer.FindChild(path(kTargetCheckPrefix, row)))
    check->SetActive(achieved);
  if (GameObject* uncheck = offer.FindChild(path(kTargetUnCheckPrefix, row)))
    uncheck->SetActive(!achieved);
}

}  // namespace

void PreFailed::OnEnable() {
  const LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  FailedCost = level->FailedCost;
  if (GameObject* price = gameObject().FindChild(kChildPath<kBuyButton, kPriceLabel>))
    if (auto* label = price->GetComponent<Label>()) label->text = std::to_string(FailedCost);
  if (buyButton) buyButton->sprite = buyButtons[level->limitType == LIMIT::MOVES ? 0 : 1];
  if (!level->enableInApps)
    if (GameObject* buy = gameObject().FindChild(kBuyButton)) buy->SetActive(false);
  ShowGoalMarks();
}

// Dereferences the level unchecked, so it must run after OnEnable's null test. Row 1 is the first
// star's score, row 2 the level's own target.
void PreFailed::ShowGoalMarks() {
  const LevelManager& level = *LevelManager::THIS;
  const bool scoreReached = level.Score >= level.star1;
  ShowMark(gameObject(), 1, scoreReached);
  switch (level.target) {
    case Target::SCORE:
      ShowMark(gameObject(), 2, scoreReached);
      break;
    case Target::COLLECT:
    case Target::INGREDIENT:
      ShowMark(gameObject(), 2, level.ingrCountTarget[0] <= 0 && level.ingrCountTarget[1] < 1);
      break;
    case Target::BLOCKS:
      ShowMark(gameObject(), 2, level.TargetBlocks() < 1);
      break;
  }
}

}  // namespace m3
