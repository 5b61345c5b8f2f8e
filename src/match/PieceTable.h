#pragma once

#include <unordered_set>
#include <vector>

namespace m3 {

class Item;

// Pieces visited by a line search: constant-time membership, kept in the order they were added so
// a seeded game picks the same piece of a group every time.
class PieceTable {
 public:
  bool Contains(const Item* item) const { return members_.contains(item); }
  void Add(Item* item) {
    if (members_.insert(item).second) pieces_.push_back(item);
  }
  void Clear() {
    pieces_.clear();
    members_.clear();
  }
  int size() const { return static_cast<int>(pieces_.size()); }
  const std::vector<Item*>& pieces() const { return pieces_; }

 private:
  std::vector<Item*> pieces_;
  std::unordered_set<const Item*> members_;
};

}  // namespace m3
