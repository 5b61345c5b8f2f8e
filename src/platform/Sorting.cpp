/*
 * Maps a sorting layer's name to its position in a fixed list, so a layer's index is its drawing
 * rank.
 */
#include "platform/Sorting.h"

#include <fmt/format.h>

#include <array>

#include "platform/Log.h"

namespace m3 {

int SortingLayerIndex(std::string_view name) {
  static constexpr std::array<std::string_view, 2> kLayers{"Default", "UI"};
  for (size_t i = 0; i < kLayers.size(); ++i) {
    if (kLayers[i] == name) return static_cast<int>(i);
  }
  Log::Write(fmt::format("Unknown sorting layer: {}", name));
  return 0;
}

}  // namespace m3
