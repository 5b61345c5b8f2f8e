/*
 * Fills the shop popup for one boost and passes its purchases to the AnimationManager on the same
 * object. Messages registered in Awake, one for each boost type, lead to SetBoost, which remembers
 * the type and writes the icons, description and rows. BuyBoost uses that remembered type, so
 * SetBoost has to come first.
 */
#include "menus/BoostShop.h"

#include <fmt/format.h>

#include "menus/AnimationManager.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

void SetRowText(GameObject& shop, int row, const char* part, const std::string& text) {
  const std::string path = fmt::format("{}/{}{}/{}", kPopupPanel, kBuyBoostPrefix, row, part);
  if (GameObject* child = shop.FindChild(path))
    if (auto* label = child->GetComponent<Label>()) label->text = text;
}

}  // namespace

void BoostShop::Awake() {
  // None serves as the count of real boosts, so a type placed after it in the enum would get no
  // message.
  for (int type = 0; type < static_cast<int>(BoostType::None); ++type)
    RegisterOperation(SetBoostOperation(static_cast<BoostType>(type)),
                      [this, type] { SetBoost(static_cast<BoostType>(type)); });
}

void BoostShop::SetBoost(BoostType type) {
  boostType = type;
  gameObject().SetActive(true);
  const auto index = static_cast<size_t>(type);
  // A type without an entry in boostProducts still opens the shop, with the texts and icons it had
  // before.
  if (index >= boostProducts.size()) return;
  const BoostProduct& product = boostProducts[index];
  for (const Ref<UiImage>& image : {icon, smallIcon})
    if (image) image->sprite = product.icon;
  if (description) description->text = product.description;
  for (int row = 1; row <= kRows; ++row) {
    // Object names count rows from 1 and the arrays from 0, so row 3 shows count[2].
    SetRowText(gameObject(), row, kCountLabel, fmt::format("x{}", product.count[row - 1]));
    SetRowText(gameObject(), row, kPriceLabel, std::to_string(product.GemPrices[row - 1]));
  }
}

void BoostShop::BuyBoost() {
  if (auto* manager = gameObject().GetComponent<AnimationManager>())
    manager->BuyBoost(boostType, kPrice, kCount);
}

void BoostShop::GoToWatchAdScreen() {
  if (auto* manager = gameObject().GetComponent<AnimationManager>()) manager->BuyCoins();
}

void BoostShop::CloseMenu() {
  SoundBase::Play(&SoundBase::click);
  SetShown(FindChildOf(world(), kGlobalCanvas, kBoostWatchAd), false);
}

}  // namespace m3
