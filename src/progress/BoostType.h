#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace m3 {

// The boosts; the stock of each is stored under its name.
enum class BoostType : int32_t {
  ExtraMoves = 0,
  Packages = 1,
  Stripes = 2,
  ExtraTime = 3,
  Bomb = 4,
  Colorful_bomb = 5,
  Hand = 6,
  Random_color = 7,
  None = 8,
};

// The boost's name as written in the code ("Colorful_bomb"): also its store key.
std::string_view BoostTypeName(BoostType type);

// The boost shop's operation that shows it offering that boost ("SetBoost Bomb"): a boost button
// opens the shop by sending it to the shop popup.
std::string SetBoostOperation(BoostType type);

}  // namespace m3
