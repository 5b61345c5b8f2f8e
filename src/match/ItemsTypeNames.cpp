/*
 * Turns a kind into its fixed text, for example PACKAGE for value 3.
 */
#include "match/ItemsTypeNames.h"

namespace m3 {

std::string_view ItemsTypeName(ItemsTypes type) {
  switch (type) {
    case ItemsTypes::NONE:
      return "NONE";
    case ItemsTypes::VERTICAL_STRIPPED:
      return "VERTICAL_STRIPPED";
    case ItemsTypes::HORIZONTAL_STRIPPED:
      return "HORIZONTAL_STRIPPED";
    case ItemsTypes::PACKAGE:
      return "PACKAGE";
    case ItemsTypes::BOMB:
      return "BOMB";
    case ItemsTypes::INGREDIENT:
      return "INGREDIENT";
  }
  // Reached only by a number outside the enum, such as a cast from 9.
  return "UNKNOWN";
}

}  // namespace m3
