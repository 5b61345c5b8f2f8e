/*
 * Names the boosts and builds the shop operation from the name. The names are also store keys, so
 * renaming one loses sight of the stock saved under it.
 */
#include "progress/BoostType.h"

#include <fmt/format.h>

namespace m3 {

std::string_view BoostTypeName(BoostType type) {
  switch (type) {
    case BoostType::ExtraMoves:
      return "ExtraMoves";
    case BoostType::Packages:
      return "Packages";
    case BoostType::Stripes:
      return "Stripes";
    case BoostType::ExtraTime:
      return "ExtraTime";
    case BoostType::Bomb:
      return "Bomb";
    case BoostType::Colorful_bomb:
      return "Colorful_bomb";
    case BoostType::Hand:
      return "Hand";
    case BoostType::Random_color:
      return "Random_color";
    case BoostType::None:
      return "None";
  }
  // Reached only by a number cast from outside the enum's named values.
  return "UNKNOWN";
}

std::string SetBoostOperation(BoostType type) {
  return fmt::format("SetBoost {}", BoostTypeName(type));
}

}  // namespace m3
