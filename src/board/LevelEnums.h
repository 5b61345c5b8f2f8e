#pragma once

#include <cstdint>

namespace m3 {

// The goal kind of a level.
enum class Target : int32_t { SCORE = 0, COLLECT = 1, INGREDIENT = 2, BLOCKS = 3 };

// What the level's Limit counts.
enum class LIMIT : int32_t { MOVES = 0, TIME = 1 };

enum class Ingredients : int32_t { None = 0, Ingredient1 = 1, Ingredient2 = 2 };

// A colour to collect: ItemN is piece colour N - 1.
enum class CollectItems : int32_t {
  None = 0,
  Item1 = 1,
  Item2 = 2,
  Item3 = 3,
  Item4 = 4,
  Item5 = 5,
  Item6 = 6,
};

// Whether a number read from a level file names a value of the enumeration.
constexpr bool IsTargetValue(int32_t value) {
  return value >= 0 && value <= static_cast<int32_t>(Target::BLOCKS);
}
constexpr bool IsLimitValue(int32_t value) {
  return value >= 0 && value <= static_cast<int32_t>(LIMIT::TIME);
}
constexpr bool IsCollectItemsValue(int32_t value) {
  return value >= 0 && value <= static_cast<int32_t>(CollectItems::Item6);
}

}  // namespace m3
