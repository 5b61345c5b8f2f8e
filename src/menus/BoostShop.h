#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "progress/BoostType.h"

namespace m3 {

class Label;
class UiImage;

// One boost as the shop offers it: the quantities and prices of its three rows.
struct BoostProduct {
  SpriteRef icon;
  std::string description;
  std::array<int, 3> count{};
  std::array<int, 3> GemPrices{};
};

// The boost shop's content: opened on one boost, whose stock is below one.
class BoostShop : public Component {
 public:
  static constexpr int kRows = 3;
  // What a purchase costs and leaves, whichever row is shown.
  static constexpr int kPrice = 3;
  static constexpr int kCount = 1;

  std::vector<BoostProduct> boostProducts;  // indexed by the BoostType value
  Ref<UiImage> icon;
  Ref<UiImage> smallIcon;
  Ref<Label> description;
  BoostType boostType = BoostType::None;

  // Fills the shop for `type` and shows it.
  void SetBoost(BoostType type);
  // The buy button.
  void BuyBoost();
  // The coins' offer, over the shop.
  void GoToWatchAdScreen();
  // Closes the coins' offer.
  void CloseMenu();

 protected:
  // A boost button with none left asks for the shop by message (SetBoostOperation): the boost bar
  // lives below the menus.
  void Awake() override;
};

}  // namespace m3
