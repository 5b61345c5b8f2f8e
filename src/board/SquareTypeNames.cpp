/*
 * Gives a cell kind as text, spelled like its enumerator.
 */
#include "board/SquareTypeNames.h"

namespace m3 {

std::string SquareTypeName(SquareTypes type) {
  switch (type) {
    case SquareTypes::NONE:
      return "NONE";
    case SquareTypes::EMPTY:
      return "EMPTY";
    case SquareTypes::BLOCK:
      return "BLOCK";
    case SquareTypes::WIREBLOCK:
      return "WIREBLOCK";
    case SquareTypes::SOLIDBLOCK:
      return "SOLIDBLOCK";
    case SquareTypes::DOUBLEBLOCK:
      return "DOUBLEBLOCK";
    case SquareTypes::UNDESTROYABLE:
      return "UNDESTROYABLE";
    case SquareTypes::THRIVING:
      return "THRIVING";
  }
  // Kept outside the switch for a value that matches no case: it comes back as its number, so the
  // text is never empty.
  return std::to_string(static_cast<int>(type));
}

}  // namespace m3
