/*
 * Writes the price of a life on the buy button whenever the shop is enabled, and hides that button
 * when the level manager has in-app purchases off.
 */
#include "menus/LifeShop.h"

#include <string>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "play/LevelManager.h"

namespace m3 {

void LifeShop::OnEnable() {
  // PayGems reads the price back from this label, so the text written here is what gets charged.
  if (GameObject* price =
          gameObject().FindChild(kChildPath<kPopupPanel, kBuyLifeButton, kPriceLabel>))
    if (auto* label = price->GetComponent<Label>()) label->text = std::to_string(CostIfRefill);
  const LevelManager* level = LevelManager::THIS.get();
  if (level && !level->enableInApps)
    if (GameObject* buy = gameObject().FindChild(kChildPath<kPopupPanel, kBuyLifeButton>))
      buy->SetActive(false);
}

}  // namespace m3
