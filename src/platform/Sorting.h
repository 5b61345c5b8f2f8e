#pragma once

#include <string_view>

namespace m3 {

// Where a drawn object sits in the drawing order: layers first, then the order within a layer.
struct SortingPosition {
  int layer = 0;
  int order = 0;
};

// The sorting layers by name, back to front: "Default", then "UI". An unknown name is logged and
// counts as "Default".
int SortingLayerIndex(std::string_view name);

// Implemented by components that are drawn, so hit tests can pick the topmost object.
class Sortable {
 public:
  virtual ~Sortable() = default;
  virtual SortingPosition sortingPosition() const = 0;
};

}  // namespace m3
