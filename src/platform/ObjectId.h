#pragma once

#include <cstdint>

namespace m3 {

// Identifies an object by its world, its slot and the slot's generation, so a reused slot never
// answers for an object that was destroyed before.
struct ObjectId {
  uint32_t world = 0;
  uint32_t index = 0;
  uint32_t generation = 0;

  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace m3
