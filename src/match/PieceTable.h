#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace m3 {

class Item;

// Pieces visited by a line search: constant-time membership, kept in the order they were added so
// a seeded game picks the same piece of a group every time. Board scans clear and refill it many
// times a step, so it keeps its storage and allocates nothing once warm.
class PieceTable {
 public:
  bool Contains(const Item* item) const;
  void Add(Item* item);
  // Add for a piece the caller knows is not in the table yet.
  void AddNew(Item* item) { pieces_.push_back(item); }
  void Clear();
  int size() const { return static_cast<int>(pieces_.size()); }
  const std::vector<Item*>& pieces() const { return pieces_; }

 private:
  // Short tables are searched in order; longer ones through an open-addressing index, brought up
  // to date only when a lookup needs it, so a scan that only adds never hashes.
  static constexpr size_t kLinearLimit = 16;

  size_t Slot(const Item* item) const;
  void CatchUpIndex() const;

  std::vector<Item*> pieces_;
  mutable std::vector<const Item*> slots_;  // a power of two long, at most half full; null is free
  mutable size_t indexed_ = 0;              // pieces_[0, indexed_) are in slots_
};

}  // namespace m3
