#pragma once

#include <cstdint>

namespace m3 {

// The kind of a piece.
enum class ItemsTypes : int32_t {
  NONE = 0,
  VERTICAL_STRIPPED = 1,
  HORIZONTAL_STRIPPED = 2,
  PACKAGE = 3,
  BOMB = 4,
  INGREDIENT = 5,
};

// One colour index space for every kind: ordinary colours from 0, every colour bomb 555, an
// ingredient 1000 + its Ingredients value.
inline constexpr int32_t kBombColor = 555;
inline constexpr int32_t kIngredientColorBase = 1000;

}  // namespace m3
